/*
 * Builds message descriptors and fetches their catalog texts in the global locale.
 */
#include "bridge/messages.h"

namespace vqbuiltins {

BaseMsgID makeBaseMsgID(std::string_view component, std::string_view identifier, std::size_t argumentCount) {
    return {std::vector<BaseMsgID::Argument>(argumentCount), std::string(component), std::string(identifier)};
}

std::string messageText(const BaseMsgID& descriptor) {
    using namespace fl::i18n;
    return to_string(MessageCatalog::get_message(descriptor, QzLocale::global()));
}

void throwInvalidArrayError() { raiseError<InvalidArray>(); }

// Uses throwError, not raiseError as above, so the host's legacy hook is not told of this error.
void throwMissingNotSupported() { throwError<MissingNotSupported>(); }

}  // namespace vqbuiltins
