#include "platform/report/pango_text.h"

#include <pango/pangocairo.h>

namespace report {

void PangoText::Unref::operator()(PangoLayout* layout) const noexcept { g_object_unref(layout); }

PangoText::PangoText(cairo_t* cr, const std::string& text, const Font& font, double width_mm,
                     Align align)
    : layout_(pango_cairo_create_layout(cr)) {
  PangoContext* context = pango_layout_get_context(layout_.get());
  pango_cairo_context_set_resolution(context, 72);  // a point is one unit, as on the PDF page
  // Unhinted metrics: the measuring surface and the PDF then wrap alike.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_layout_context_changed(layout_.get());

  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font.family.c_str());
  pango_font_description_set_size(description, static_cast<int>(font.size * PANGO_SCALE));
  pango_font_description_set_weight(description,
                                    font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout_.get(), description);
  pango_font_description_free(description);

  pango_layout_set_width(layout_.get(),
                         static_cast<int>(width_mm * kPointsPerMillimetre * PANGO_SCALE));
  pango_layout_set_wrap(layout_.get(), PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout_.get(), align == Align::center  ? PANGO_ALIGN_CENTER
                                            : align == Align::right ? PANGO_ALIGN_RIGHT
                                                                    : PANGO_ALIGN_LEFT);
  pango_layout_set_text(layout_.get(), text.c_str(), static_cast<int>(text.size()));
}

double PangoText::height_mm() const {
  int width = 0, height = 0;
  pango_layout_get_size(layout_.get(), &width, &height);
  return height / static_cast<double>(PANGO_SCALE) / kPointsPerMillimetre;
}

void PangoText::draw(cairo_t* cr, double left_mm, double top_mm) const {
  cairo_move_to(cr, left_mm * kPointsPerMillimetre, top_mm * kPointsPerMillimetre);
  pango_cairo_show_layout(cr, layout_.get());
}

}  // namespace report
