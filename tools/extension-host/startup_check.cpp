#include "tools/extension-host/startup_check.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "datamodule/u_s_DM.h"
#include "platform/locale/regional_settings.h"
#include "platform/report/cups_print.h"
#include "platform/report/report.h"
#include "startup/connect_databases.h"
#include "startup/database_list.h"
#include "tools/extension-host/extension_library.h"
#include "tools/extension-host/regional_summary.h"

namespace {

class Items {
 public:
  explicit Items(std::FILE* out) : out_(out) {}

  void ok(const std::string& item, const std::string& note = {}) { line("ok     ", item, note); }
  void failed(const std::string& item, const std::string& why) {
    line("FAILED ", item, why);
    all_good_ = false;
  }
  void warning(const std::string& item, const std::string& why) { line("warning", item, why); }
  // Runs `look`; its exception fails the item with its message.
  void check(const std::string& item, const std::function<std::string()>& look) {
    try {
      ok(item, look());
    } catch (const std::exception& e) {
      failed(item, e.what());
    }
  }
  bool all_good() const { return all_good_; }

 private:
  void line(std::string_view mark, const std::string& item, const std::string& note) {
    std::fprintf(out_, "%.*s %s%s%s\n", static_cast<int>(mark.size()), mark.data(), item.c_str(),
                 note.empty() ? "" : ": ", note.c_str());
    std::fflush(out_);
  }

  std::FILE* out_;
  bool all_good_ = true;
};

}  // namespace

bool check_installation(const std::string& library, std::FILE* out) {
  Items items(out);
  const std::filesystem::path folder = std::filesystem::path(library).parent_path();

  items.check("library " + library, [&] {
    ExtensionLibrary loaded(library);  // its entry points found; not started
    return std::string();
  });

  const std::string list_path = database_list_beside(library);
  std::vector<std::string> lines;
  items.check("database list " + list_path, [&] {
    lines = read_database_list(list_path, locale::regional());
    return std::to_string(lines.size()) + (lines.size() == 1 ? " line" : " lines");
  });

  // The extension's own data module, connected as the extension connects it.
  std::unique_ptr<Ts_DM> dm;
  try {
    dm = std::make_unique<Ts_DM>();
  } catch (const std::exception& e) {
    items.failed("database client", e.what());
  }
  if (dm) {
    const OpenedDataModule connected =
        connect_data_module(*dm, lines, ConnectPolicy::connect_each, locale::regional());
    if (connected.unknown_code_set)
      items.failed("databases' code page", connected.failures.front());
    const struct {
      const char* what;
      db::Connection& database;
      const std::string& why;
    } databases[] = {{"main database", dm->IBDatabase1, connected.why_not_connected[0]},
                     {"settings database", dm->IBDatabase2, connected.why_not_connected[1]}};
    for (const auto& d : databases) {
      const std::string item = std::string(d.what) + " \"" + d.database.database_name() + "\"";
      if (d.database.connected()) {
        items.ok(item, "connected");
        continue;
      }
      items.failed(item, d.why.empty() ? "not connected" : d.why);
    }
  }

  const struct {
    const char* column;
    const char* use;
  } printers[] = {{"YAZICI_1", "bill receipts"}, {"YAZICI_2", "kitchen tickets"}};
  for (const auto& p : printers) {
    const std::string item = std::string("printer ") + p.column + " (" + p.use + ")";
    if (!dm || !dm->IBDatabase2.connected()) {
      items.failed(item, "not read: the settings database is not connected");
      continue;
    }
    std::string queue;
    try {
      dm->qryAyar.open();
      queue = dm->qryAyar.field_by_name(p.column).as_string();
    } catch (const std::exception& e) {
      items.failed(item, e.what());
      continue;
    }
    items.check(item + " \"" + queue + "\"", [&] {
      const std::string state = report::queue_state(queue);
      return state.empty() ? std::string("takes jobs") : "takes jobs; " + state;
    });
  }

  for (const char* name : {"mutfakfisi.fr3", "adisyonfisi.fr3"}) {
    const std::string path = (folder / name).string();
    items.check("template " + path, [&] {
      report::Report report;
      if (!report.load_from_file(path)) throw std::runtime_error("not found");
      return std::string();
    });
  }

  items.ok("regional settings", regional_summary(locale::regional()));
  if (const std::string warning = missing_locale_warning(); !warning.empty())
    items.warning("regional settings", warning);

  dm.reset();  // before the database client's own exit handlers run
  return items.all_good();
}
