// Test fixture: the registrar of a desktop's global menu bar on the session
// bus. It prints "ready" once it holds the registrar's name; for each window
// a program registers it reads the menu the program exports and prints
// "menus:" and the shown top-level titles, separated by "|".
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>

#include <cstdio>

namespace {

// Stands in for a desktop's menu registrar: main puts one object on the session bus, claims the
// service name and runs the event loop. Each registration is answered at once, then the calling
// program is asked for its menu in turn, and the reply is unpacked into titles when it arrives.
// Output is flushed after each line, since a pipe would otherwise hold it back.
constexpr const char* kService = "com.canonical.AppMenu.Registrar";
constexpr const char* kPath = "/com/canonical/AppMenu/Registrar";

// The titles of the menu layout's first level that are shown.
QStringList shownTitles(const QDBusArgument& layout)
{
    QStringList titles;
    int id = 0;
    QVariantMap properties;
    // The reads must follow the layout's order: id, properties, then an array of children, each
    // wrapped in a variant.
    layout.beginStructure();
    layout >> id >> properties;
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant item;
        layout >> item;
        const QDBusArgument child = item.variant().value<QDBusArgument>();
        int childId = 0;
        QVariantMap childProperties;
        child.beginStructure();
        child >> childId >> childProperties;
        // An item without a "visible" property counts as shown; a label "_File" is listed as
        // "File".
        if (childProperties.value("visible", true).toBool())
            titles << childProperties.value("label").toString().remove('_');
    }
    layout.endArray();
    layout.endStructure();
    return titles;
}

class Registrar final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != kService)
            return false;
        // The empty reply goes out before the method is looked at, so a caller waiting on it is
        // free to answer GetLayout.
        connection.send(message.createReply());
        if (message.member() != "RegisterWindow" || message.arguments().size() < 2)
            return true;
        const QString menu = qvariant_cast<QDBusObjectPath>(message.arguments().at(1)).path();
        QDBusMessage get = QDBusMessage::createMethodCall(message.service(), menu, "com.canonical.dbusmenu", "GetLayout");
        // From the root item 0, one level deep; the empty list asks for all properties.
        get << 0 << 1 << QStringList();
        auto* watcher = new QDBusPendingCallWatcher(connection.asyncCall(get), this);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [](QDBusPendingCallWatcher* w) {
            const QDBusMessage reply = w->reply();
            // The layout is the second argument, after the revision number; an error reply takes
            // the other branch.
            if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() >= 2)
                std::printf("menus: %s\n",
                    shownTitles(reply.arguments().at(1).value<QDBusArgument>()).join('|').toUtf8().constData());
            else
                std::printf("no menu: %s\n", reply.errorMessage().toUtf8().constData());
            std::fflush(stdout);
            w->deleteLater();
        });
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Registrar registrar;
    // The object is registered before the name, so whoever sees the name appear can already call
    // it.
    if (!bus.isConnected() || !bus.registerVirtualObject(kPath, &registrar) || !bus.registerService(kService)) {
        std::fprintf(stderr, "the registrar could not take the bus: %s\n", bus.lastError().message().toUtf8().constData());
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
