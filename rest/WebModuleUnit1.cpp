#include "rest/WebModuleUnit1.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "datamodule/u_s_DM.h"
#include "platform/db/messages.h"
#include "rest/json_steps.h"
#include "rest/messages.h"
#include "rest/read_listing.h"
#include "rest/resource_thread.h"

using web::MethodType;

namespace {

// s_DM is one for the whole process while the requests come in on many
// threads: every resource method runs on this one, one at a time, with its o and a.
ResourceThread& resource_thread() {
  static ResourceThread thread;
  return thread;
}

// When the last resource method ended; only the resource thread reads and writes it.
std::chrono::steady_clock::time_point last_request_end;

// A database server restarted while the service sat idle leaves attachments
// that are dead without knowing it. After a pause, ask once before serving,
// so the first request after such a restart is served, not failed.
constexpr std::chrono::seconds kIdleBeforeAsking{1};

void drop_connections_lost_while_idle() {
  if (std::chrono::steady_clock::now() - last_request_end < kIdleBeforeAsking) return;
  s_DM->IBDatabase1.drop_if_lost();
  s_DM->IBDatabase2.drop_if_lost();
}

bool connection_lost(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const db::DatabaseError& e) {
    return e.connection_lost();
  } catch (...) {
    return false;
  }
}

}  // namespace

const web::WebModuleFactory WebModuleClass = [] { return std::make_unique<TWebModule1>(); };

TWebModule1::TWebModule1() {
  add("DefaultHandler", "/", &TWebModule1::WebModule1DefaultHandlerAction);
  add("acMasa", "/Masa", &TWebModule1::WebModule1acMasaAction);
  add("acAdisyon", "/Adisyon", &TWebModule1::WebModule1acAdisyonAction);
  add("acAdisyonHareket", "/AdisyonHareket", &TWebModule1::WebModule1acAdisyonHareketAction);
  add("acMiktar", "/Miktar", &TWebModule1::WebModule1acMiktarArtirAction);
  add("acGrup", "/grup", &TWebModule1::WebModule1acGrupAction);
  add("acStok", "/Stok", &TWebModule1::WebModule1acStokAction);
  add("acAyar", "/Ayar", &TWebModule1::WebModule1acAyarAction);
  add("acMutfakYazdir", "/MutfakYazdir", &TWebModule1::WebModule1acMutfakYazdirAction);
  add("acGarson", "/Garson", &TWebModule1::WebModule1acGarsonAction);
  add("acAdisyonFisiYazdir", "/AdisyonFisi", &TWebModule1::WebModule1acAdisyonFisiYazdirAction);
}

void TWebModule1::add(std::string name, std::string path_info, ActionHandler handler) {
  add_action(std::move(name), std::move(path_info), std::bind_front(handler, this));
}

void TWebModule1::serve(ResourceMethod method, const web::Request& Request,
                        web::Response& Response) {
  // Filled on the resource thread, which made its text: the host gets a copy
  // made on this thread, and the original is freed where it was made.
  web::Response made = Response;
  try {
    run_on_resource_thread(method, Request, made);
  } catch (...) {
    Response = made;  // what it set before it failed goes out with the error
    throw;
  }
  Response = made;
  resource_thread().free_there(std::move(made));
}

void TWebModule1::serve_catalogue(ResourceMethod method, const web::Request& Request,
                                  web::Response& Response) {
  if (!s_DM || s_DM->read_paths.most() == 0) return serve(method, Request, Response);
  run_on_read_path(Request, [&] { (this->*method)(Request, Response); });
}

void TWebModule1::run_on_resource_thread(ResourceMethod method, const web::Request& Request,
                                         web::Response& Response) {
  resource_thread().run([&] {
    struct Release {
      ~Release() {
        release_shared_json();
        last_request_end = std::chrono::steady_clock::now();
      }
    } release;
    // Its client reset the connection while it waited: no one reads the answer,
    // and a write done now would be done again by the phone's retry.
    if (Request.client_gone()) throw RestError(std::string(kClientGone));
    // A host whose data module could not be created still answers, with an error.
    if (!s_DM) throw RestError(std::string(kNoDataModule));
    drop_connections_lost_while_idle();
    try {
      (this->*method)(Request, Response);
    } catch (...) {
      // A failed request's half-made change must never be posted by a later one, and a
      // statement prepared before the tables changed must not fail the next one too.
      if (s_DM) s_DM->recover_from_failure(connection_lost(std::current_exception()));
      throw;
    }
  });
}

void TWebModule1::WebModule1DefaultHandlerAction(const web::ActionItem&, const web::Request&,
                                                 web::Response& Response, bool&) {
  Response.set_content(std::string(kRootPage));
}

void TWebModule1::WebModule1acMasaAction(const web::ActionItem&, const web::Request& Request,
                                         web::Response& Response, bool&) {
  if (Request.method_type() == MethodType::mtGet) serve(&TWebModule1::MasaGET, Request, Response);
}

void TWebModule1::WebModule1acAdisyonAction(const web::ActionItem&, const web::Request& Request,
                                            web::Response& Response, bool&) {
  if (Request.method_type() == MethodType::mtGet)
    serve(&TWebModule1::AdisyonGET, Request, Response);
  if (Request.method_type() == MethodType::mtPost)
    serve(&TWebModule1::AdisyonPOST, Request, Response);
  if (Request.method_type() == MethodType::mtPut)
    serve(&TWebModule1::AdisyonPUT, Request, Response);
}

void TWebModule1::WebModule1acAdisyonHareketAction(const web::ActionItem&,
                                                   const web::Request& Request,
                                                   web::Response& Response, bool&) {
  if (Request.method_type() == MethodType::mtGet)
    serve(&TWebModule1::AdisyonHareketGET, Request, Response);
  if (Request.method_type() == MethodType::mtPost)
    serve(&TWebModule1::AdisyonHareketPOST, Request, Response);
  if (Request.method_type() == MethodType::mtPut)
    serve(&TWebModule1::AdisyonHareketPUT, Request, Response);
}

void TWebModule1::WebModule1acMiktarArtirAction(const web::ActionItem&, const web::Request& Request,
                                                web::Response& Response, bool&) {
  if (Request.method_type() == MethodType::mtPut) serve(&TWebModule1::MiktarPUT, Request, Response);
}

void TWebModule1::WebModule1acGrupAction(const web::ActionItem&, const web::Request& Request,
                                         web::Response& Response, bool&) {
  if (Request.method_type() == MethodType::mtGet)
    serve_catalogue(&TWebModule1::GrupGET, Request, Response);
}

void TWebModule1::WebModule1acStokAction(const web::ActionItem&, const web::Request& Request,
                                         web::Response& Response, bool&) {
  if (Request.method_type() == MethodType::mtGet)
    serve_catalogue(&TWebModule1::StokGET, Request, Response);
}

void TWebModule1::WebModule1acAyarAction(const web::ActionItem&, const web::Request& Request,
                                         web::Response& Response, bool&) {
  if (Request.method_type() == MethodType::mtGet) serve(&TWebModule1::AyarGET, Request, Response);
  if (Request.method_type() == MethodType::mtPut) serve(&TWebModule1::AyarPUT, Request, Response);
}

void TWebModule1::WebModule1acMutfakYazdirAction(const web::ActionItem&,
                                                 const web::Request& Request,
                                                 web::Response& Response, bool&) {
  if (Request.method_type() == MethodType::mtPost)
    serve(&TWebModule1::MutfakYazdirPOST, Request, Response);
}

void TWebModule1::WebModule1acGarsonAction(const web::ActionItem&, const web::Request& Request,
                                           web::Response& Response, bool&) {
  if (Request.method_type() == MethodType::mtGet)
    serve_catalogue(&TWebModule1::GarsonGET, Request, Response);
}

void TWebModule1::WebModule1acAdisyonFisiYazdirAction(const web::ActionItem&,
                                                      const web::Request& Request,
                                                      web::Response& Response, bool&) {
  if (Request.method_type() == MethodType::mtPost)
    serve(&TWebModule1::AdisyonYazdirPOST, Request, Response);
}
