/*
 * Keeps one process-wide sheet pointer, with a panel built on first use standing in while it is
 * null.
 */
#include "services/ShareSheet.h"

#include "screens/UISharePanel.h"

namespace zt {
namespace {
IShareSheet* installed = nullptr;
} // namespace

IShareSheet& ShareSheet() {
    static PanelShareSheet panel;
    return installed != nullptr ? *installed : panel;
}

void SetShareSheet(IShareSheet* sheet) {
    installed = sheet;
}

} // namespace zt
