#include "services/ShareSheet.h"

#include "platform/Log.h"

namespace zt {
namespace {

class NoShareSheet final : public IShareSheet {
public:
    void Open(engine::World&, const ShareRequest&) override {
        platform::Log("ShareSheet: no share sheet is installed; nothing is shared");
    }
};

IShareSheet* installed = nullptr;
IShareSheet* local = nullptr;

} // namespace

IShareSheet& ShareSheet() {
    static NoShareSheet none;
    if (installed != nullptr) {
        return *installed;
    }
    return local != nullptr ? *local : none;
}

void SetShareSheet(IShareSheet* sheet) {
    installed = sheet;
}

void SetLocalShareSheet(IShareSheet* sheet) {
    local = sheet;
}

} // namespace zt
