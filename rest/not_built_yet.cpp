#include "rest/WebModuleUnit1.h"

// Resource methods still to come; until then their paths answer as if
// nothing was served.
void TWebModule1::MutfakYazdirPOST(const web::Request&, web::Response&) {}
void TWebModule1::AdisyonYazdirPOST(const web::Request&, web::Response&) {}
