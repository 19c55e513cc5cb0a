#pragma once

#include <functional>

#include "datamodule/read_paths.h"
#include "platform/web/request.h"

// /Stok, /grup and /Garson run on s_DM's read paths, on the request's own
// thread, beside each other and beside the resource thread. Their queries are
// read by no other resource: no bill, line or table total locates in their
// rows, and printing reads none of them, so where they run changes nothing a
// later request sees. The writers leave those tables alone, so a listing that
// passes a queued write reads what it would have read after it. /Masa, /Ayar,
// /Adisyon and /AdisyonHareket stay on the resource thread: the writers and the
// printing locate in the rows of their datasets.

// The catalogue queries a listing on this thread reads: the read path's while
// it runs on one, else s_DM's own.
CatalogueQueries catalogue();

// Runs listing on a read path, waiting for one when all are busy; as on the
// resource thread, nothing runs for a client that has gone.
void run_on_read_path(const web::Request& Request, const std::function<void()>& listing);
