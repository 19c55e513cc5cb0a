#include "platform/report/installed_fonts.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace report {
namespace {

struct DestroyPattern {
  void operator()(FcPattern* pattern) const noexcept { FcPatternDestroy(pattern); }
};
struct DestroyObjectSet {
  void operator()(FcObjectSet* set) const noexcept { FcObjectSetDestroy(set); }
};
struct DestroyFontSet {
  void operator()(FcFontSet* set) const noexcept { FcFontSetDestroy(set); }
};

}  // namespace

bool font_installed(const std::string& family) {
  // Listing, unlike matching, applies no substitutes: only faces of that name.
  const std::unique_ptr<FcPattern, DestroyPattern> pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  const std::unique_ptr<FcObjectSet, DestroyObjectSet> objects(
      FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr)));
  const std::unique_ptr<FcFontSet, DestroyFontSet> fonts(
      FcFontList(nullptr, pattern.get(), objects.get()));
  return fonts && fonts->nfont > 0;
}

}  // namespace report
