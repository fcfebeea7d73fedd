// Chooses the widget of each tab; a tab whose view is not built yet shows a plain placeholder.
#include "ui/shell/view_body.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <iterator>

#include "core/l10n/l10n.h"
#include "ui/theme/stealth_theme.h"

namespace hedgeloom {

namespace {

// Stands in for a tab view: the tab's name, dim, in the middle of the pane.
class ViewPlaceholder : public QWidget {
 public:
  ViewPlaceholder(std::string id, QWidget* parent) : QWidget(parent), id_(std::move(id)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const TextStyle style = monoStyle({.color = palette::faint, .size = 11});
    painter.setFont(style.font());
    painter.setPen(style.color);
    painter.drawText(rect(), Qt::AlignCenter, QString::fromStdString(msg("tab_" + id_)));
  }

 private:
  std::string id_;
};

}  // namespace

std::string shownViewId(const std::string& view) {
  const bool known = std::any_of(std::begin(kTabIds), std::end(kTabIds),
                                 [&](const char* id) { return view == id; });
  return known ? view : std::string(kTabIds[0]);
}

QWidget* makeViewBody(GameController& /*controller*/, const std::string& view, QWidget* parent) {
  const std::string id = shownViewId(view);
  QWidget* body = new ViewPlaceholder(id, parent);
  body->setObjectName(QString::fromStdString("view:" + id));
  return body;
}

}  // namespace hedgeloom
