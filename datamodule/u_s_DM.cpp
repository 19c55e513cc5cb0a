#include "datamodule/u_s_DM.h"

#include <functional>
#include <initializer_list>

#include "datamodule/declarations.h"

std::unique_ptr<Ts_DM> s_DM;

std::vector<std::string> login_params() { return {"user_name=SYSDBA", "password=pinecrest"}; }

std::vector<std::string> transaction_params() {
  return {"read_committed", "rec_version", "nowait"};
}

Ts_DM::Ts_DM()
    : IBDatabase1("IBDatabase1"),
      IBTransaction1("IBTransaction1", IBDatabase1),
      Q_Masa("Q_Masa", IBDatabase1, IBTransaction1, Q_Masa_statements()),
      Q_Adisyon("Q_Adisyon", IBDatabase1, IBTransaction1, Q_Adisyon_statements(),
                Q_Adisyon_fields(), Q_Adisyon_generator()),
      qryGrup("qryGrup", IBDatabase1, IBTransaction1, qryGrup_sql(), qryGrup_fields()),
      qryStok("qryStok", IBDatabase1, IBTransaction1, qryStok_sql()),
      Q_AdisyonHareket("Q_AdisyonHareket", IBDatabase1, IBTransaction1,
                       Q_AdisyonHareket_statements(), Q_AdisyonHareket_fields(),
                       Q_AdisyonHareket_generator()),
      SQL("SQL", IBDatabase1, IBTransaction1),
      IBTransaction2("IBTransaction2", IBDatabase2),
      IBDatabase2("IBDatabase2"),
      qryAyar("qryAyar", IBDatabase2, IBTransaction2, std::string(kAyarTable), qryAyar_fields()),
      qryGarson("qryGarson", IBDatabase1, IBTransaction1, qryGarson_sql(), qryGarson_fields()),
      ds_Dataset2("ds_Dataset2"),
      ds_Dataset1("ds_Dataset1"),
      ds_DataSet3("ds_DataSet3"),
      SQL_2("SQL_2", IBDatabase1, IBTransaction1),
      read_paths(ReadPaths::configured()) {
  IBDatabase1.set_params(login_params());
  IBDatabase2.set_params(login_params());
  IBTransaction1.set_params(transaction_params());
  IBTransaction2.set_params(transaction_params());
  // Templates name the report datasets they read; the receipt's reads ds_DataSet3 too.
  for (report::ReportDataset* d : {&ds_Dataset1, &ds_Dataset2, &ds_DataSet3})
    Report.add_dataset(*d);
  Report.print_options().printer = "Default";  // every print names its own printer first
  qryAyar.set_after_post(std::bind_front(&Ts_DM::qryAyarAfterPost, this));
  Q_Adisyon.set_after_post(std::bind_front(&Ts_DM::Q_AdisyonAfterPost, this));
  Q_AdisyonHareket.set_after_post(std::bind_front(&Ts_DM::Q_AdisyonHareketAfterPost, this));
  Q_Masa.set_after_post(std::bind_front(&Ts_DM::Q_MasaAfterPost, this));
}

void Ts_DM::recover_from_failure(bool connection_lost) {
  for (db::Dataset* d :
       std::initializer_list<db::Dataset*>{&Q_Masa, &Q_Adisyon, &qryGrup, &qryStok,
                                           &Q_AdisyonHareket, &SQL, &qryAyar, &qryGarson, &SQL_2}) {
    if (d->state() == db::DatasetState::edit || d->state() == db::DatasetState::insert) d->cancel();
    d->forget_statements();
  }
  // The server may have gone away under both connections, and this request met it on
  // one: the other must not fail the first request after the server is back. A refused
  // value costs no round trip.
  if (!connection_lost) return;
  IBDatabase1.drop_if_lost();
  IBDatabase2.drop_if_lost();
}

void Ts_DM::qryAyarAfterPost(db::Dataset&) { IBTransaction2.commit_retaining(); }
void Ts_DM::Q_AdisyonAfterPost(db::Dataset&) { IBTransaction1.commit_retaining(); }
void Ts_DM::Q_AdisyonHareketAfterPost(db::Dataset&) { IBTransaction1.commit_retaining(); }
void Ts_DM::Q_MasaAfterPost(db::Dataset&) { IBTransaction1.commit_retaining(); }
