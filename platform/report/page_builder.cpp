#include "platform/report/page_builder.h"

#include <cairo.h>

#include <algorithm>
#include <numeric>

#include "platform/locale/field_text.h"
#include "platform/report/pango_text.h"

namespace report {
namespace {

constexpr double kSlack = 1e-6;  // millimetres that rounding may add

std::string time_text(const locale::DateTime& now, const std::string& date_text,
                      const locale::RegionalSettings& regional) {
  // A tick past the second keeps the time in the text at midnight too.
  const locale::DateTime ticked(now.year(), now.month(), now.day(), now.hour(), now.minute(),
                                now.second(), std::max(now.fraction(), 1));
  return locale::date_time_text(ticked, regional).substr(date_text.size() + 1);
}

cairo_t* measuring_context() {
  cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* cr = cairo_create(surface);
  cairo_surface_destroy(surface);  // the context keeps its own reference
  return cr;
}

}  // namespace

void PageBuilder::DestroyCairo::operator()(cairo_t* cr) const noexcept { cairo_destroy(cr); }

PageBuilder::PageBuilder(FindDataset find_dataset, const locale::DateTime& now,
                         const locale::RegionalSettings& regional)
    : find_dataset_(std::move(find_dataset)),
      regional_(regional),
      date_text_(locale::date_time_text(now.today(), regional)),
      time_text_(time_text(now, date_text_, regional)),
      measure_(measuring_context()) {}

PageBuilder::~PageBuilder() = default;

std::vector<PreparedPage> PageBuilder::build(const Design& design) {
  pages_.clear();
  for (const PageDesign& page : design.pages) lay_out(page);
  return std::move(pages_);
}

void PageBuilder::lay_out(const PageDesign& page) {
  page_ = &page;
  start_page();
  for (const Band& band : page.bands) {
    if (band.kind != Band::Kind::master_data) {
      place(band);
      continue;
    }
    ReportDataset& rows = find_dataset_(band.dataset);
    for (rows.first(); !rows.eof(); rows.next()) {
      const auto value =
          band.hide_when_zero.empty() ? std::nullopt : rows.field_number(band.hide_when_zero);
      if (!(value && *value == 0)) place(band);
    }
  }
  if (page.height_follows_content) pages_.back().height = y_ + page.bottom_margin;
}

void PageBuilder::start_page() {
  pages_.push_back({page_->width, page_->height, {}, {}});
  y_ = page_->top_margin;
}

void PageBuilder::place(const Band& band) {
  const std::vector<BandObject>& objects = band.objects;
  std::vector<std::size_t> order(objects.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return objects[a].top < objects[b].top; });

  // An object moves down by the most that any object ending above it moved and grew.
  std::vector<double> shift(objects.size(), 0), height(objects.size(), 0);
  std::vector<std::string> texts(objects.size());
  double band_height = band.height;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t i = order[k];
    const BandObject& object = objects[i];
    for (std::size_t above = 0; above < k; ++above) {
      const std::size_t j = order[above];
      if (objects[j].top + objects[j].height <= object.top + kSlack)
        shift[i] = std::max(shift[i], shift[j] + height[j] - objects[j].height);
    }
    height[i] = object.height;
    if (object.kind == BandObject::Kind::text) {
      texts[i] = text_of(object);
      const PangoText measured(measure_.get(), texts[i], object.font, object.width, object.align);
      height[i] = std::max(object.height, measured.height_mm());
    }
    band_height = std::max(band_height, object.top + shift[i] + height[i]);
  }

  const bool page_has_bands = y_ > page_->top_margin + kSlack;
  if (!page_->height_follows_content && page_has_bands &&
      y_ + band_height > page_->height - page_->bottom_margin + kSlack)
    start_page();

  PreparedPage& page = pages_.back();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const BandObject& object = objects[i];
    const double left = page_->left_margin + object.left, top = y_ + object.top + shift[i];
    if (object.kind == BandObject::Kind::line)
      page.lines.push_back({left, top, object.width, object.line_style, object.line_weight});
    else
      page.texts.push_back(
          {left, top, object.width, height[i], texts[i], object.font, object.align});
  }
  y_ += band_height;
}

std::string PageBuilder::text_of(const BandObject& object) const {
  return object.expression.evaluate([&](const TextExpression::Part& part) -> std::string {
    switch (part.kind) {
      case TextExpression::Kind::date: return date_text_;
      case TextExpression::Kind::time: return time_text_;
      default: break;
    }
    const ReportDataset& dataset = find_dataset_(part.dataset);
    if (object.format == TextFormat::plain || dataset.eof()) return dataset.field_text(part.text);
    return locale::amount_text(dataset.field_number(part.text).value_or(0),
                               regional_);  // NULL: zero, never empty
  });
}

}  // namespace report
