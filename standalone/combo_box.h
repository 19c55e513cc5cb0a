#pragma once

#include <FL/Fl_Input_Choice.H>

#include <cstddef>
#include <string>
#include <vector>

// An edit field with a drop-down list of text items, shown as written:
// a "/" or "&" in an item is not menu syntax.
class ComboBox : public Fl_Input_Choice {
 public:
  ComboBox(int x, int y, int w, int h);

  void set_items(std::vector<std::string> items);  // replaces the list
  // The item at i; past the last one, the empty text.
  std::string item(std::size_t i) const;
  std::size_t item_count() const { return items_.size(); }

 private:
  std::vector<std::string> items_;
  std::vector<Fl_Menu_Item> menu_;  // points into items_; ends with an empty entry
};
