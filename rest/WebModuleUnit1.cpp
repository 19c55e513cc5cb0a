#include "rest/WebModuleUnit1.h"

#include <functional>
#include <memory>
#include <string>

#include "datamodule/u_s_DM.h"
#include "rest/messages.h"
#include "rest/read_listing.h"
#include "rest/resource_thread.h"

using web::MethodType;

web::WebModuleFactory WebModuleClass(const ServiceContext& context) {
  return [&context] { return std::make_unique<TWebModule1>(context); };
}

TWebModule1::TWebModule1(const ServiceContext& context) : context_(context) {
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
  serve_on_resource_thread(Request, Response,
                           [&](web::Response& made) { (this->*method)(Request, made); });
}

void TWebModule1::serve_catalogue(ResourceMethod method, const web::Request& Request,
                                  web::Response& Response) {
  if (!s_DM || s_DM->read_paths.most() == 0) return serve(method, Request, Response);
  run_on_read_path(Request, [&] { (this->*method)(Request, Response); });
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
