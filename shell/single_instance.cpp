#include "shell/single_instance.h"

#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace daybrim {

namespace {
constexpr const char* module_name = "almavox";
constexpr int connect_timeout_ms = 1000;
const QByteArray show_request = "show\n";
}  // namespace

QString single_instance::socket_name() {
  const QString name = QStringLiteral("almavox-%1").arg(static_cast<qulonglong>(getuid()));
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir(QString::fromLocal8Bit(runtime)).exists()) {
    return QDir(QString::fromLocal8Bit(runtime)).filePath(name);
  }
  return name;
}

single_instance::single_instance(QObject* parent) : QObject(parent) {}

bool single_instance::another_copy_runs() {
  const QString name = socket_name();
  {
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(connect_timeout_ms)) {
      probe.write(show_request);
      probe.waitForBytesWritten(connect_timeout_ms);
      probe.disconnectFromServer();
      if (probe.state() != QLocalSocket::UnconnectedState) {
        probe.waitForDisconnected(connect_timeout_ms);
      }
      return true;
    }
  }
  // Nobody answered: whatever socket is left is stale.
  QLocalServer::removeServer(name);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &single_instance::accept_connections);
  // Failing to listen (an unwritable folder) leaves this copy running alone.
  server_->listen(name);
  return false;
}

bool single_instance::listening() const {
  return server_ != nullptr && server_->isListening();
}

void single_instance::accept_connections() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Any connection is a request to show the calendar; the request text is
    // read only so the socket is drained.
    connect(socket, &QLocalSocket::readyRead, socket, [socket] { socket->readAll(); });
    if (show_request_) show_request_();
  }
}

}  // namespace daybrim
