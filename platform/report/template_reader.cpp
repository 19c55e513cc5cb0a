#include "platform/report/template_reader.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/report/messages.h"
#include "platform/report/report_error.h"

namespace report {
namespace {

using Attributes = std::initializer_list<std::string_view>;

// Every fault below is std::invalid_argument; read_template adds the file name.
[[noreturn]] void fault(const std::string& what) { throw std::invalid_argument(what); }

void only(const pugi::xml_node& node, Attributes allowed) {
  for (const pugi::xml_attribute& attribute : node.attributes()) {
    bool known = false;
    for (std::string_view name : allowed) known = known || name == attribute.name();
    if (!known) fault(fill(kUnknownAttribute, {attribute.name(), node.name()}));
  }
}

double number(const pugi::xml_node& node, const char* name, double fallback) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return fallback;
  const char* text = attribute.value();
  const char* end = text + std::strlen(text);
  double value = 0;
  const auto [stop, error] = std::from_chars(text, end, value);
  if (error != std::errc() || stop != end || value < 0)
    fault(fill(kNotALength, {text, name, node.name()}));
  return value;
}

std::string required(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute || *attribute.value() == '\0') fault(fill(kAttributeNeeded, {node.name(), name}));
  return attribute.value();
}

template <class Enum>
Enum choice(const pugi::xml_node& node, const char* name,
            std::initializer_list<std::pair<std::string_view, Enum>> choices) {
  const std::string_view value = node.attribute(name).as_string(choices.begin()->first.data());
  for (const auto& [text, option] : choices)
    if (text == value) return option;
  fault(fill(kNoSuchChoice, {value, name, node.name()}));
}

// Child elements only: comments are welcome in a template.
std::vector<pugi::xml_node> elements(const pugi::xml_node& node) {
  std::vector<pugi::xml_node> out;
  for (const pugi::xml_node& child : node.children())
    if (child.type() == pugi::node_element) out.push_back(child);
  return out;
}

bool flag(const pugi::xml_node& node, const char* name) {
  return choice<bool>(node, name, {{"false", false}, {"true", true}});
}

BandObject read_object(const pugi::xml_node& node) {
  BandObject object;
  object.left = number(node, "left", 0);
  object.top = number(node, "top", 0);
  required(node, "width");
  object.width = number(node, "width", 0);
  if (std::strcmp(node.name(), "line") == 0) {
    only(node, {"left", "top", "width", "style", "weight"});
    object.kind = BandObject::Kind::line;
    object.line_style = choice<LineStyle>(
        node, "style", {{"solid", LineStyle::solid}, {"dotted", LineStyle::dotted}});
    object.line_weight = number(node, "weight", object.line_weight);
    return object;
  }
  if (std::strcmp(node.name(), "text") != 0) fault(fill(kUnknownElement, {node.name()}));
  only(node, {"left", "top", "width", "height", "font", "size", "bold", "align", "format"});
  object.height = number(node, "height", 0);
  object.font.family = node.attribute("font").as_string(object.font.family.c_str());
  object.font.size = number(node, "size", object.font.size);
  object.font.bold = flag(node, "bold");
  object.align = choice<Align>(
      node, "align", {{"left", Align::left}, {"center", Align::center}, {"right", Align::right}});
  object.format = choice<TextFormat>(
      node, "format", {{"plain", TextFormat::plain}, {"amount", TextFormat::amount}});
  object.expression = TextExpression::parse(node.child_value());
  return object;
}

Band read_band(const pugi::xml_node& node) {
  Band band;
  const std::string_view name = node.name();
  if (name == "title" || name == "summary") {
    only(node, {"height"});
    band.kind = name == "title" ? Band::Kind::title : Band::Kind::summary;
  } else if (name == "masterdata") {
    only(node, {"height", "dataset", "hide-when-zero"});
    band.kind = Band::Kind::master_data;
    band.dataset = required(node, "dataset");
    band.hide_when_zero = node.attribute("hide-when-zero").as_string();
  } else {
    fault(fill(kUnknownBand, {name}));
  }
  band.height = number(node, "height", 0);
  for (const pugi::xml_node& child : elements(node)) band.objects.push_back(read_object(child));
  return band;
}

PageDesign read_page(const pugi::xml_node& node) {
  if (std::strcmp(node.name(), "page") != 0) fault(fill(kUnknownElement, {node.name()}));
  only(node, {"width", "height", "left", "right", "top", "bottom"});
  PageDesign page;
  page.width = number(node, "width", page.width);
  page.height_follows_content = std::string_view(node.attribute("height").value()) == "auto";
  if (!page.height_follows_content) page.height = number(node, "height", page.height);
  page.left_margin = number(node, "left", 0);
  page.right_margin = number(node, "right", 0);
  page.top_margin = number(node, "top", 0);
  page.bottom_margin = number(node, "bottom", 0);
  if (!page.height_follows_content && page.top_margin + page.bottom_margin >= page.height)
    fault(std::string(kNoRoomInMargins));
  for (const pugi::xml_node& child : elements(node)) page.bands.push_back(read_band(child));
  return page;
}

}  // namespace

std::optional<Design> read_template(const std::string& path) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_file(path.c_str());
  if (parsed.status == pugi::status_file_not_found) return std::nullopt;
  try {
    if (!parsed) fault(fill(kNotWellFormed, {parsed.description(), std::to_string(parsed.offset)}));
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "report") != 0) fault(std::string(kRootNotReport));
    Design design;
    for (const pugi::xml_node& child : elements(root)) design.pages.push_back(read_page(child));
    return design;
  } catch (const std::invalid_argument& e) {
    throw ReportError(fill(kTemplateInvalid, {path, e.what()}));
  }
}

}  // namespace report
