#include "services/SharePassOn.h"

namespace zt {
namespace {

ISharePassOn* installed = nullptr;

} // namespace

void SetSharePassOn(ISharePassOn* passOn) {
    installed = passOn;
}

ISharePassOn* CurrentSharePassOn() {
    return installed;
}

} // namespace zt
