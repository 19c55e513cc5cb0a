// Compiled with the web module's include paths by the layering test: what the
// web module uses of the database layer is within its reach.
#include "datamodule/u_s_DM.h"
#include "platform/db/messages.h"
#include "platform/db/query.h"
#include "rest/WebModuleUnit1.h"
