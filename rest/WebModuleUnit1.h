#pragma once

#include "platform/web/action_item.h"
#include "platform/web/request.h"
#include "platform/web/request_handler.h"
#include "platform/web/response.h"
#include "platform/web/web_module.h"
#include "rest/service_context.h"

// The web module: the action table of the service's eleven paths and the
// resource methods behind them. Keeps nothing between requests; everything
// lives in s_DM and the shared JSON variables, so every resource method runs
// on one resource thread, one at a time; the catalogue listings run on read
// paths of their own instead (rest/read_listing.h). The request handler pools
// instances.
class TWebModule1 : public web::WebModule {
 public:
  explicit TWebModule1(const ServiceContext& context);  // context must outlive it

  // Action handlers: each tests the request's method type and calls the
  // resource method that serves it, or does nothing.
  void WebModule1DefaultHandlerAction(const web::ActionItem& Sender, const web::Request& Request,
                                      web::Response& Response, bool& Handled);
  void WebModule1acMasaAction(const web::ActionItem& Sender, const web::Request& Request,
                              web::Response& Response, bool& Handled);
  void WebModule1acAdisyonAction(const web::ActionItem& Sender, const web::Request& Request,
                                 web::Response& Response, bool& Handled);
  void WebModule1acAdisyonHareketAction(const web::ActionItem& Sender, const web::Request& Request,
                                        web::Response& Response, bool& Handled);
  void WebModule1acMiktarArtirAction(const web::ActionItem& Sender, const web::Request& Request,
                                     web::Response& Response, bool& Handled);
  void WebModule1acGrupAction(const web::ActionItem& Sender, const web::Request& Request,
                              web::Response& Response, bool& Handled);
  void WebModule1acStokAction(const web::ActionItem& Sender, const web::Request& Request,
                              web::Response& Response, bool& Handled);
  void WebModule1acAyarAction(const web::ActionItem& Sender, const web::Request& Request,
                              web::Response& Response, bool& Handled);
  void WebModule1acMutfakYazdirAction(const web::ActionItem& Sender, const web::Request& Request,
                                      web::Response& Response, bool& Handled);
  void WebModule1acGarsonAction(const web::ActionItem& Sender, const web::Request& Request,
                                web::Response& Response, bool& Handled);
  void WebModule1acAdisyonFisiYazdirAction(const web::ActionItem& Sender,
                                           const web::Request& Request, web::Response& Response,
                                           bool& Handled);

  // Resource methods, one to a path and method; only the action handlers call them.
  void MasaGET(const web::Request& Request, web::Response& Response);
  void AdisyonGET(const web::Request& Request, web::Response& Response);
  void AdisyonPOST(const web::Request& Request, web::Response& Response);
  void AdisyonPUT(const web::Request& Request, web::Response& Response);
  void AdisyonHareketGET(const web::Request& Request, web::Response& Response);
  void AdisyonHareketPOST(const web::Request& Request, web::Response& Response);
  void AdisyonHareketPUT(const web::Request& Request, web::Response& Response);
  void MiktarPUT(const web::Request& Request, web::Response& Response);
  void GrupGET(const web::Request& Request, web::Response& Response);
  void StokGET(const web::Request& Request, web::Response& Response);
  void AyarGET(const web::Request& Request, web::Response& Response);
  void AyarPUT(const web::Request& Request, web::Response& Response);
  void MutfakYazdirPOST(const web::Request& Request, web::Response& Response);
  void GarsonGET(const web::Request& Request, web::Response& Response);
  void AdisyonYazdirPOST(const web::Request& Request, web::Response& Response);

 private:
  using ResourceMethod = void (TWebModule1::*)(const web::Request&, web::Response&);
  using ActionHandler = void (TWebModule1::*)(const web::ActionItem&, const web::Request&,
                                              web::Response&, bool&);

  void add(std::string name, std::string path_info, ActionHandler handler);
  // Runs one resource method through serve_on_resource_thread.
  void serve(ResourceMethod method, const web::Request& Request, web::Response& Response);
  // A catalogue listing: on a read path of s_DM's, on this thread, when it has any.
  void serve_catalogue(ResourceMethod method, const web::Request& Request, web::Response& Response);

  const ServiceContext& context_;
};

// The web-module class the hosts hand to their request handler: TWebModule1
// over context, which must outlive every module it makes.
web::WebModuleFactory WebModuleClass(const ServiceContext& context);
