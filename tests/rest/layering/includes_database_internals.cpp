// Compiled with the web module's include paths by the layering test, and must
// not compile: the web module reaches the database through connections and
// datasets, never through the statements underneath them.
#include "platform/db/statement.h"
#include "rest/WebModuleUnit1.h"
