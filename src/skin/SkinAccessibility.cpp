// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SkinAccessibility.h"

#include <QAccessibleWidget>
#include <QTimer>

#include "skin/SkinLabel.h"
#include "skin/SkinPanel.h"

namespace velmora {

namespace {

// An action runs after the reply to the screen reader: one that opens a modal dialog would
// otherwise hold the reply until the dialog closes.
template <typename Control>
void clickSoon(Control* control) {
    // With the control as context, the queued click is dropped if the control is destroyed before
    // it runs.
    QTimer::singleShot(0, control, [control] { control->click(); });
}

class LabelAccessible : public QAccessibleWidget {
public:
    // The role given here is only a default; role() works it out each time it is asked.
    explicit LabelAccessible(SkinLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        // Asked each time, so a label made pressable later is reported as a button from then on.
        return label()->isPressable() ? QAccessible::Button : QAccessible::StaticText;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        // For Labelled queries the buddy is added as the control this label names, when it has an
        // accessible interface.
        if ((match & QAccessible::Labelled) && label()->buddy())
            if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(label()->buddy()))
                found.append({buddy, QAccessible::Labelled});
        return found;
    }

    QStringList actionNames() const override {
        // A pressable label offers only the press action; any other keeps the widget's default
        // actions.
        return label()->isPressable() ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        // The press is queued through clickSoon; other names go to the default handling.
        if (label()->isPressable() && name == pressAction()) clickSoon(label());
        else QAccessibleWidget::doAction(name);
    }

private:
    SkinLabel* label() const { return static_cast<SkinLabel*>(widget()); }
};

class PanelAccessible : public QAccessibleWidget {
public:
    // Animation, because what the user sees through the panel is what lies beneath it.
    explicit PanelAccessible(SkinPanel* panel) : QAccessibleWidget(panel, QAccessible::Animation) {}

    QStringList actionNames() const override {
        // The one action is named by the panel's click words; while those are empty there is no
        // action.
        return panel()->clickAction().isEmpty() ? QStringList() : QStringList{panel()->clickAction()};
    }
    // The click words are already the text shown to the user, so they serve as localized name and
    // description alike.
    QString localizedActionName(const QString& name) const override { return name; }
    QString localizedActionDescription(const QString& name) const override { return name; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void doAction(const QString& name) override {
        // A name that no longer matches the panel's current click words does nothing.
        if (!name.isEmpty() && name == panel()->clickAction()) clickSoon(panel());
    }

private:
    SkinPanel* panel() const { return static_cast<SkinPanel*>(widget()); }
};

QAccessibleInterface* skinAccessible(const QString& className, QObject* object) {
    // Qt passes the class name from the meta-object, with the namespace, so the static casts
    // follow from the match.
    if (className == QLatin1String("velmora::SkinLabel")) return new LabelAccessible(static_cast<SkinLabel*>(object));
    if (className == QLatin1String("velmora::SkinPanel")) return new PanelAccessible(static_cast<SkinPanel*>(object));
    // nullptr leaves every other class to the other factories and Qt's own interfaces.
    return nullptr;
}

}  // namespace

void installSkinAccessibility() {
    QAccessible::installFactory(&skinAccessible);  // once: Qt keeps no duplicates
}

}  // namespace velmora
