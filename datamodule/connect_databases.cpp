#include "datamodule/connect_databases.h"

#include "datamodule/u_s_DM.h"

void connect_databases(Ts_DM& dm, const std::string& main, const std::string& settings) {
  dm.IBDatabase1.set_database_name(main);
  dm.IBDatabase1.connect();
  dm.IBTransaction1.start();
  dm.IBTransaction1.commit_retaining();
  dm.IBDatabase2.set_database_name(settings);
  dm.IBDatabase2.connect();
  dm.IBTransaction2.start();
  dm.IBTransaction2.commit_retaining();
}
