#include "standalone/str_to_int.h"

#include <limits>

#include "platform/locale/field_text.h"
#include "platform/text/fill.h"
#include "standalone/messages.h"

std::int32_t StrToInt(std::string_view text) {
  const std::optional<locale::IntegerText> read = locale::read_integer(text);
  if (read && read->base == 16 && read->digits <= 8)
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(read->value));
  if (read && read->base == 10 && read->value >= std::numeric_limits<std::int32_t>::min() &&
      read->value <= std::numeric_limits<std::int32_t>::max())
    return static_cast<std::int32_t>(read->value);
  throw ConvertError(text::fill(kNotValidInteger, {text}));
}
