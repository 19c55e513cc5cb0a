#include "rest/json_steps.h"

#include <utility>

#include "platform/json/key_text.h"
#include "platform/json/parser.h"
#include "platform/json/writer.h"
#include "platform/locale/field_text.h"
#include "platform/text/fill.h"
#include "rest/messages.h"

thread_local std::optional<json::Value> o;
thread_local std::optional<json::Value> a;

namespace {

// Those the body in o was read by; one to a thread, as o is.
thread_local const locale::RegionalSettings* body_regional = nullptr;

}  // namespace

void read_body(const web::Request& Request, const locale::RegionalSettings& regional) {
  o.reset();
  body_regional = &regional;
  std::optional<json::Value> parsed = json::parse(Request.content(regional));
  if (!parsed) return;
  if (parsed->kind() != json::Value::Kind::object)
    throw RestError(std::string(kInvalidClassTypecast));
  o = std::move(parsed);
}

std::string key_read(std::string_view key) {
  // Nothing in o: the body did not parse (malformed, cut short, no UTF-8, empty).
  if (!o || body_regional == nullptr) throw RestError(text::fill(kBodyNotObject, {key}));
  const json::Value* value = o->find(key);
  if (value == nullptr) throw RestError(text::fill(kKeyNotInBody, {key}));
  return json::key_text(*value, *body_regional);
}

void create_array() { a = json::Value::array(); }

void create_row() { o = json::Value::object(); }

void add_pair(std::string key, std::string text) {
  o->add(std::move(key), json::Value(std::move(text)));
}

void add_field_text(db::Dataset& row, std::string_view column) {
  add_pair(std::string(column), row.field_by_name(column).as_string());
}

void add_amount_text(db::Dataset& row, std::string_view column,
                     const locale::RegionalSettings& regional) {
  add_pair(std::string(column),
           locale::amount_text(row.field_by_name(column).as_float(), regional));
}

void append_row() {
  a->append(std::move(*o));
  o.reset();  // the object is the array's now
}

void finish_listing(web::Response& Response) {
  Response.set_content_type(std::string(kListingContentType));
  Response.set_content(json::write(*a));
  a.reset();
}

void list_rows(db::Dataset& dataset, web::Response& Response,
               const std::function<void(db::Dataset&)>& add_pairs) {
  dataset.close();
  dataset.open();
  dataset.first();
  dataset.fetch_all();
  create_array();
  std::size_t pairs_per_row = 0;  // rows of one listing mostly have the same pairs
  while (!dataset.eof()) {
    create_row();
    o->reserve(pairs_per_row);
    add_pairs(dataset);
    pairs_per_row = o->pairs().size();
    append_row();
    dataset.next();
  }
  finish_listing(Response);
}

void release_shared_json() {
  o.reset();
  a.reset();
  body_regional = nullptr;
}
