#include "platform/db/param.h"

#include "platform/db/column.h"
#include "platform/db/messages.h"
#include "platform/locale/field_text.h"
#include "platform/locale/text_codec.h"

namespace db {

void Param::set_as_string(std::string_view text) {
  number_.reset();
  if (text.empty())
    text_.reset();
  else
    text_ = std::string(text);
}

void Param::set_as_float(double v) {
  text_.reset();
  number_ = v;
}

Value Param::value_for(const Column& place) const {
  if (number_) return *number_;
  if (!text_) return {};
  if (is_date_time(place)) {
    if (const auto t = locale::parse_date_time(*text_)) return *t;
    throw DatabaseError(fill(kInvalidDateTime, {*text_}));
  }
  if (is_text(place) && !is_binary(place)) {
    // The place holds bytes of the databases' code set, so that is what is measured.
    const std::size_t length = locale::database_size(*text_);
    if (length > static_cast<std::size_t>(place.length)) {
      throw DatabaseError(
          fill(kStringTooLong, {std::to_string(length), std::to_string(place.length)}));
    }
  }
  return *text_;
}

}  // namespace db
