#include "standalone/combo_box.h"

#include <FL/Fl_Menu_Button.H>

ComboBox::ComboBox(int x, int y, int w, int h) : Fl_Input_Choice(x, y, w, h) {}

void ComboBox::set_items(std::vector<std::string> items) {
  items_ = std::move(items);
  menu_.clear();
  for (const std::string& item : items_) {
    Fl_Menu_Item entry{};
    entry.text = item.c_str();
    entry.labelfont_ = textfont();
    entry.labelsize_ = textsize();
    entry.labelcolor_ = textcolor();
    menu_.push_back(entry);
  }
  menu_.push_back(Fl_Menu_Item{});
  menubutton()->menu(menu_.data());
}

std::string ComboBox::item(std::size_t i) const { return i < items_.size() ? items_[i] : ""; }
