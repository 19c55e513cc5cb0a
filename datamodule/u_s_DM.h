#pragma once

#include <memory>

#include "datamodule/read_paths.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/editable_dataset.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"

// The data module: both database connections with one long-lived transaction each, the
// datasets over the point-of-sale tables and the settings table, the report with its
// report datasets, and the after-post handlers that commit every posted change.
// Creating it loads the client library and connects nothing. One instance (s_DM) for
// the process; one caller at a time.
class Ts_DM {
 public:
  Ts_DM();  // throws the library message when libfbclient cannot be loaded
  Ts_DM(const Ts_DM&) = delete;
  Ts_DM& operator=(const Ts_DM&) = delete;

  // After a failed request: cancels the pending edit or insert of every dataset, so that
  // the request's change is never posted later, and frees the prepared statements that no
  // open cursor uses, so that the next request prepares them against the tables as they
  // are now (another program may have changed them, which may be why the request failed);
  // after a lost connection, drops each connection whose server went away, so that the
  // next request connects afresh.
  void recover_from_failure(bool connection_lost);

  // After-post handlers: each commits retaining the transaction of the posted dataset.
  void qryAyarAfterPost(db::Dataset& DataSet);
  void Q_AdisyonAfterPost(db::Dataset& DataSet);
  void Q_AdisyonHareketAfterPost(db::Dataset& DataSet);
  void Q_MasaAfterPost(db::Dataset& DataSet);

  // The components, in the order the data module's design creates them.
  db::Connection IBDatabase1;
  db::Transaction IBTransaction1;
  db::EditableDataset Q_Masa;
  db::EditableDataset Q_Adisyon;
  db::Query qryGrup;
  db::Query qryStok;
  db::EditableDataset Q_AdisyonHareket;
  db::Query SQL;
  db::Transaction IBTransaction2;  // created before its connection; it only keeps a reference
  db::Connection IBDatabase2;
  db::Table qryAyar;
  db::Query qryGarson;
  // frxDesigner1 is left out: it only holds the report designer's settings.
  report::ReportDataset ds_Dataset2;
  report::ReportDataset ds_Dataset1;
  report::Report Report;  // no embedded design: every print loads its template first
  report::ReportDataset ds_DataSet3;
  db::Query SQL_2;

  // Attachments of their own for the listings whose rows no later request
  // reads, so that those run beside the components above; last, so that they
  // detach first.
  ReadPaths read_paths;
};

// The one data module; the hosts create it, the resource methods use it.
extern std::unique_ptr<Ts_DM> s_DM;
