#include "startup/host_context.h"

#include "startup/module_file.h"

ServiceContext host_context() {
  ServiceContext context;
  context.regional = locale::RegionalSettings::from_process_locale();
  locale::use_regional(context.regional);
  context.template_folder = module_folder();
  return context;
}
