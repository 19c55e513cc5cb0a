#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/dataset.h"
#include "platform/json/value.h"
#include "platform/locale/regional_settings.h"
#include "platform/web/request.h"
#include "platform/web/response.h"

// The steps every resource method shares, on the module's two JSON variables,
// one pair to a thread: the resource thread's (TWebModule1::serve), and each
// request thread's for the listings it runs on a read path. The variables are
// released when each resource method ends. The objects of a listing are made,
// written out and freed on one thread: freed on another, each free would
// contend with the thread that made them for the allocator.

extern thread_local std::optional<json::Value> o;  // the parsed body, or the row object being built
extern thread_local std::optional<json::Value> a;  // the response array being built

// Body reading: an object body goes into o; a body that does not parse leaves
// o empty, so the first key read fails; any other value fails at once. An
// "ANSI" body, and the numbers key_read gives, are in `regional`, which must
// outlive the resource method.
void read_body(const web::Request& Request, const locale::RegionalSettings& regional);
// The text of the first pair of the body with exactly this key; fails when
// there is none, saying so apart for a body that did not parse.
std::string key_read(std::string_view key);

// Listing steps.
void create_array();                                             // a new, empty array of rows
void create_row();                                               // a new, empty row object
void add_pair(std::string key, std::string text);                // onto the row, as a JSON string
void add_field_text(db::Dataset& row, std::string_view column);  // keyed by the column
// NULL counts as zero.
void add_amount_text(db::Dataset& row, std::string_view column,
                     const locale::RegionalSettings& regional);
void append_row();                             // the row onto the array
void finish_listing(web::Response& Response);  // content type, compact text, a released
// Closes and opens the dataset (its select runs afresh), then from the first
// row to the end a row object each, its pairs by add_pairs; then finishes.
void list_rows(db::Dataset& dataset, web::Response& Response,
               const std::function<void(db::Dataset&)>& add_pairs);

// Frees the body and the listing; the resource thread calls it as each resource method ends.
void release_shared_json();
