#pragma once
// One running copy per user. The first copy listens on a per-user local
// socket; a later copy connects, asks the first to bring its calendar to the
// front, and ends. A socket left behind by a copy that crashed is removed.

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

namespace daybrim {

class single_instance : public QObject {
  Q_OBJECT
 public:
  // The socket name: in $XDG_RUNTIME_DIR when that is set, otherwise in the
  // system's temporary folder; it carries the user id.
  static QString socket_name();

  explicit single_instance(QObject* parent = nullptr);

  // Returns true when another copy answered (it was asked to show itself);
  // false when this copy is now the first and listens for later ones. A
  // socket nobody answers is stale: it is removed and listened on anew.
  bool another_copy_runs();

  // Called in the first copy whenever a later copy asks it to show itself.
  void on_show_request(std::function<void()> handler) { show_request_ = std::move(handler); }

  bool listening() const;

 private:
  void accept_connections();

  QLocalServer* server_ = nullptr;
  std::function<void()> show_request_;
};

}  // namespace daybrim
