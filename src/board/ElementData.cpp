/*
 * Formats five of the record's eight fields into one line for BoardLog; Count, State and Selected
 * are left out.
 */
#include "board/ElementData.h"

#include "board/Diagnostics.h"

#include <string>

namespace zt {

void ElementData::ShowLog() const {
    BoardLog("Element row:" + std::to_string(Row) + " Col:" + std::to_string(Col) +
             " Instance:" + std::to_string(InstanceId) + " Type:" + std::to_string(ElementType) +
             " Points:" + std::to_string(Points));
}

} // namespace zt
