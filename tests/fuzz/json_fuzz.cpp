// Request bodies straight into the JSON layer: parse, the key reads the
// resources make, and the compact writer. A parsed value written out must read
// back to the same text, or a listing could send what a client cannot parse.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/json/key_text.h"
#include "platform/json/messages.h"
#include "platform/json/parser.h"
#include "platform/json/writer.h"
#include "platform/locale/regional_settings.h"

namespace {

// Comma decimals: the regional path of key_text is the one that can go wrong.
const locale::RegionalSettings kTurkish = locale::RegionalSettings::turkish();

// Keys the resources read, and one no body is likely to hold.
constexpr std::string_view kKeys[] = {"MASA_ID", "ADISYON_ID", "MIKTAR", "TUTAR", "", "x"};

void read_keys(const json::Value& v) {
  for (std::string_view key : kKeys) {
    if (const json::Value* found = v.find(key)) {
      try {
        json::key_text(*found, kTurkish);
      } catch (const json::JsonError&) {
        // a number that fits no reading: the request's 500, not a fault
      }
    }
  }
  for (const json::Value& item : v.items()) read_keys(item);
  for (const json::Pair& pair : v.pairs()) read_keys(pair.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<json::Value> value = json::parse(bytes);
  if (!value) return 0;
  read_keys(*value);
  const std::string text = json::write(*value);
  const std::optional<json::Value> again = json::parse(text);
  if (!again || json::write(*again) != text) __builtin_trap();
  return 0;
}
