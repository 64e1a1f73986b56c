/*
 * Checks where the data folder is looked for and that choosing one creates it. The lookup reads
 * the process environment, so the first test changes real variables for each case and relies on
 * Environment to put them back.
 */
#include "platform/DataFolder.h"

#include "support/TemporaryDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace zt::platform {
namespace {

// Sets the variables of one case and puts the old values back afterwards.
class Environment {
public:
    // Values are saved in the order of kNames, and the destructor pairs them up again by index.
    // Each is copied into a string, because a later setenv may invalidate the pointer from getenv.
    Environment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~Environment() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            Set(kNames[i], saved_[i]);
        }
    }
    // nullopt removes the variable, while an empty string leaves it set but empty; the cases need
    // both.
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    static constexpr const char* kNames[] = {"ZENTAROW_DATA_DIR", "XDG_DATA_HOME", "HOME"};

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST(DataFolder, OptionThenEnvironmentThenXdgThenHome) {
    using Value = std::optional<std::string>;
    struct Case {
        Value option;
        Value dataDir;
        Value xdg;
        std::string expected;
    };
    // An empty option or variable counts as not given, and a relative XDG path is passed over for
    // the HOME default. The option and the first variable are used as they stand; the other two
    // get a subfolder appended.
    const Case cases[] = {
        {"/opt/saves", "/env/saves", "/xdg", "/opt/saves"},
        {std::nullopt, "/env/saves", "/xdg", "/env/saves"},
        {"", "/env/saves", "/xdg", "/env/saves"},
        {std::nullopt, "", "/xdg", "/xdg/zentarow"},
        {std::nullopt, std::nullopt, "/xdg", "/xdg/zentarow"},
        {std::nullopt, std::nullopt, "relative/xdg", "/home/player/.local/share/zentarow"},
        {std::nullopt, std::nullopt, std::nullopt, "/home/player/.local/share/zentarow"},
    };
    // Must come before the first Set, or it would save the test's values as the old ones.
    Environment restore;
    Environment::Set("HOME", "/home/player");
    for (const Case& c : cases) {
        Environment::Set("ZENTAROW_DATA_DIR", c.dataDir);
        Environment::Set("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(ResolveDataFolder(c.option), c.expected) << c.expected;
    }
}

TEST(DataFolder, SetCreatesTheFolder) {
    test::TemporaryDataFolder folder;
    // Neither of the two levels exists yet, so the parent has to be made too.
    const std::string nested = folder.File("saves/zentarow");
    SetDataFolder(nested);
    EXPECT_EQ(DataFolder(), nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
}

} // namespace
} // namespace zt::platform
