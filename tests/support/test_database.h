#pragma once

#include <string>
#include <string_view>

// A main and a settings database made afresh from db/ in a temporary folder
// of their own, removed with everything in it when this object goes. Not
// shared between threads.
class TestDatabase {
 public:
  enum class Contents { schema, demo };  // demo: the demo restaurant's rows too

  // Throws std::runtime_error with the script's output when creation fails.
  explicit TestDatabase(Contents contents = Contents::schema);
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;
  ~TestDatabase();

  const std::string& folder() const { return folder_; }
  const std::string& main_path() const { return main_path_; }
  const std::string& settings_path() const { return settings_path_; }

  // Runs one statement (DDL too) through an attachment of its own and commits,
  // as another program of the installation would. Works while this process
  // holds the file open; throws std::runtime_error with the server's message.
  void execute_main(std::string_view sql) const;
  void execute_settings(std::string_view sql) const;

  // db/create-databases, for tests of the script itself.
  static std::string create_script();

 private:
  std::string folder_;
  std::string main_path_;
  std::string settings_path_;
};
