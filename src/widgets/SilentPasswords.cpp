// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/SilentPasswords.h"

#include <QAccessible>
#include <QLineEdit>

namespace velmora {

namespace {

QAccessible::UpdateHandler previousHandler = nullptr;
void silenceTextEvents(QAccessibleEvent* event);

bool hidesItsText(const QObject* object) {
    const auto* box = qobject_cast<const QLineEdit*>(object);
    return box && box->echoMode() != QLineEdit::Normal;
}

QString bullets(const QString& text) { return QString(text.size(), QChar(0x2022)); }

// Hands an event on to whoever would have had it without us.
void passOn(QAccessibleEvent* event) {
    if (previousHandler) {
        previousHandler(event);
        return;
    }
    // With no handler installed, Qt gives the event to the platform's bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&silenceTextEvents);
}

void silenceTextEvents(QAccessibleEvent* event) {
    if (!hidesItsText(event->object())) {
        passOn(event);
        return;
    }
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        QAccessibleTextInsertEvent masked(event->object(), inserted->changePosition(), bullets(inserted->textInserted()));
        passOn(&masked);
        return;
    }
    case QAccessible::TextRemoved: {
        const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent masked(event->object(), removed->changePosition(), bullets(removed->textRemoved()));
        passOn(&masked);
        return;
    }
    case QAccessible::TextUpdated: {
        const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent masked(event->object(), updated->changePosition(), bullets(updated->textRemoved()),
                                          bullets(updated->textInserted()));
        passOn(&masked);
        return;
    }
    default:
        passOn(event);
    }
}

}  // namespace

// Put back on top whenever a box is made, in case another handler came after it; what it
// replaced gets the events it lets through.
void keepPasswordsOffAccessibility() {
    const QAccessible::UpdateHandler replaced = QAccessible::installUpdateHandler(&silenceTextEvents);
    if (replaced != &silenceTextEvents) previousHandler = replaced;
}

}  // namespace velmora
