#include "app/BuildFingerprint.h"

#include "board/ElementGeneration.h"
#include "board/LevelController.h"
#include "board/LevelData.h"
#include "board/MatrixData.h"
#include "platform/Crypto.h"

#include <sstream>

namespace zt::app {
namespace {

struct Way {
    PlayType type;
    PlayMode mode;
};

constexpr Way kWays[] = {{PlayType::Easy, PlayMode::MovesMode},
                         {PlayType::Hard, PlayMode::MovesMode},
                         {PlayType::Easy, PlayMode::TimeMode}};

void describeLevels(std::ostream& out, Way way) {
    for (std::int32_t level = 1; level <= 80; ++level) {
        LevelData data;
        data.SetLevelPattern(level, way.type, way.mode);
        out << data.GetMoveCount() << ',' << data.GetLevelBarGoal();
        for (int goal = 0; goal < 4; ++goal) {
            out << ',' << data.GetGoal(goal);
        }
        out << ',' << data.GetLevelPatternTimeEachLevel(level, way.type) << ';';
    }
}

void describeBoards(std::ostream& out, Way way) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        MatrixData matrix(way.type, way.mode);
        LevelController level(LevelController::ElementRate::Normal, 1, way.type, way.mode);
        level.GetRandom().Seed(seed);
        CreateNewElementsData(matrix, level);
        for (int row = 1; row <= RowMax; ++row) {
            for (int col = 1; col <= ColMax; ++col) {
                out << matrix.GetElementType(row, col) << ':' << matrix.GetPoints(row, col) << ' ';
            }
        }
        (void)matrix.SearchBestPath(matrix, 20000);
        for (const ElementsPathList& path : matrix.BestPath) {
            out << '|' << path.TotalPoints << ',' << path.Priority;
            for (const PathElement& cell : path.PathList) {
                out << ' ' << cell.Row << cell.Col;
            }
        }
        out << '\n';
    }
}

} // namespace

std::string BuildFingerprint() {
    // Computed on the first call and kept, since filling and searching twelve boards is needless
    // work to repeat.
    static const std::string fingerprint = [] {
        std::ostringstream text;
        for (const Way& way : kWays) {
            describeLevels(text, way);
            describeBoards(text, way);
        }
        return platform::Md5Hex(text.str());
    }();
    return fingerprint;
}

} // namespace zt::app
