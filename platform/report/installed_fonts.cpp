#include "platform/report/installed_fonts.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>
#include <set>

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

bool font_listed(const std::string& family) {
  // Listing, unlike matching, applies no substitutes: only faces of that name.
  const std::unique_ptr<FcPattern, DestroyPattern> pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  const std::unique_ptr<FcObjectSet, DestroyObjectSet> objects(
      FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr)));
  const std::unique_ptr<FcFontSet, DestroyFontSet> fonts(
      FcFontList(nullptr, pattern.get(), objects.get()));
  return fonts && fonts->nfont > 0;
}

}  // namespace

bool font_installed(const std::string& family) {
  // Every print loads its template: a face found once is not asked about
  // again. One missing is asked about each time, so installing it is enough.
  static std::mutex mutex;
  static std::set<std::string> found;
  {
    std::lock_guard lock(mutex);
    if (found.contains(family)) return true;
  }
  if (!font_listed(family)) return false;
  std::lock_guard lock(mutex);
  found.insert(family);
  return true;
}

}  // namespace report
