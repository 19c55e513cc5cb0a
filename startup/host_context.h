#pragma once

#include "rest/service_context.h"

// The context a host serves with: the regional settings of the locale the
// environment names, installed for the layers below as well so that every
// layer reads the same; the templates' folder beside the deliverable; the
// system clock. Called once, before serving.
ServiceContext host_context();
