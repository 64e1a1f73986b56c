#include "screens/TransferCode.h"

namespace zt {

bool IsTransferCodeCharacter(char c) {
    return c != '\0' && TransferCodeAlphabet.find(c) != std::string_view::npos;
}

std::string FormatTransferCode(std::string_view characters) {
    std::string code(characters.substr(0, TransferCodeGroup));
    if (characters.size() > TransferCodeGroup) {
        code.push_back('-');
        code.append(characters.substr(TransferCodeGroup, TransferCodeLength - TransferCodeGroup));
    }
    return code;
}

} // namespace zt
