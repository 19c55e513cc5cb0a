#include "platform/report/pdf_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include "platform/report/messages.h"
#include "platform/report/pango_text.h"
#include "platform/report/report_error.h"

namespace report {
namespace {

void draw_line(cairo_t* cr, const PreparedLine& line) {
  const double weight = line.weight * kPointsPerMillimetre;
  const double y = line.top * kPointsPerMillimetre;
  cairo_set_line_width(cr, weight);
  if (line.style == LineStyle::dotted) {
    const double dots[] = {0, weight * 2.5};  // round caps turn zero-length dashes into dots
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_dash(cr, dots, 2, 0);
  } else {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  cairo_move_to(cr, line.left * kPointsPerMillimetre, y);
  cairo_line_to(cr, (line.left + line.width) * kPointsPerMillimetre, y);
  cairo_stroke(cr);
}

void draw_page(cairo_t* cr, const PreparedPage& page) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const PreparedLine& line : page.lines) draw_line(cr, line);
  for (const PreparedText& text : page.texts)
    PangoText(cr, text.text, text.font, text.width, text.align).draw(cr, text.left, text.top);
}

}  // namespace

void write_pdf(const std::vector<PreparedPage>& pages, const std::string& path) {
  const double first_width = pages.empty() ? 1 : pages.front().width;
  const double first_height = pages.empty() ? 1 : pages.front().height;
  cairo_surface_t* surface = cairo_pdf_surface_create(
      path.c_str(), first_width * kPointsPerMillimetre, first_height * kPointsPerMillimetre);
  cairo_t* cr = cairo_create(surface);
  for (const PreparedPage& page : pages) {
    cairo_pdf_surface_set_size(surface, page.width * kPointsPerMillimetre,
                               page.height * kPointsPerMillimetre);
    draw_page(cr, page);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);  // writes the file out; a failure shows in the status
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw ReportError(fill(kPrintoutNotWritten, {path, cairo_status_to_string(status)}));
}

}  // namespace report
