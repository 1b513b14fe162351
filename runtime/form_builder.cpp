#include "runtime/form_builder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QIcon>
#include <QLabel>
#include <QPixmap>

#include "runtime/command_button.h"
#include "runtime/image_control.h"
#include "runtime/picture_cache.h"
#include "runtime/property_values.h"
#include "runtime/text_box.h"
#include "runtime/timer_control.h"

namespace forms {

namespace {

using format::ControlClass;
using format::ObjectRecord;

// The font of a control that stores none and whose class has no default: the
// window's default font, 9 pt 宋体.
const format::Font windowDefaultFont{
    .version = 1, .charset = 134, .attributes = 0, .weight = 400, .size = 90000, .face = "宋体"};

// The grey text of disabled controls.
const QColor disabledText(109, 109, 109);

constexpr std::uint8_t sizableBorder = 2;
constexpr std::uint8_t sizableToolWindowBorder = 5;
constexpr std::uint8_t centreOnOwner = 1;
constexpr std::uint8_t centreOnScreen = 2;
constexpr std::uint8_t graphicalStyle = 1;

Qt::CursorShape cursorShape(std::uint8_t mousePointer) {
    switch (mousePointer) {
    case 1: return Qt::ArrowCursor;
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 11: return Qt::WaitCursor;
    case 14: return Qt::WhatsThisCursor;  // arrow with a question mark
    default: return Qt::ArrowCursor;
    }
}

QFont fontOf(const ObjectRecord& record) {
    return qtFont(propertyValue<format::Font>(record, "Font").value_or(windowDefaultFont));
}

QRect rectOf(const ObjectRecord& record) {
    return pixelRect(propertyValue<format::ControlRect>(record, "Rect").value_or(format::ControlRect{}));
}

QString stringOf(const ObjectRecord& record, std::string_view name) {
    return qtString(propertyValue<std::string>(record, name).value_or(std::string()));
}

void applyColour(QWidget& widget, const ObjectRecord& record, std::string_view name,
                 QPalette::ColorRole role, bool alsoDisabled) {
    if (const auto colour = propertyValue<format::Colour>(record, name)) {
        setColour(widget, role, *colour, alsoDisabled);
    }
}

QSize clientSizeOf(const ObjectRecord& form) {
    const auto clientRect = propertyValue<format::ClientRect>(form, "ClientRect");
    return clientRect ? QSize(pixelsFromTwips(clientRect->width), pixelsFromTwips(clientRect->height))
                      : QSize();
}

void applyFormProperties(FormWindow& form, const ObjectRecord& record, PictureCache& pictures) {
    const std::uint8_t border = propertyValue<std::uint8_t>(record, "BorderStyle").value_or(sizableBorder);
    const bool sizable = border == sizableBorder || border == sizableToolWindowBorder;
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    if (sizable && flagValue(record, "MaxButton", true)) flags |= Qt::WindowMaximizeButtonHint;
    form.setWindowFlags(flags);

    form.setWindowTitle(stringOf(record, "Caption"));
    if (const QSize client = clientSizeOf(record); client.isValid()) {
        if (sizable) {
            form.resize(client);
        } else {
            form.setFixedSize(client);
        }
    }
    form.setAutoFillBackground(true);
    applyColour(form, record, "BackColor", QPalette::Window, true);
    form.setCursor(cursorShape(propertyValue<std::uint8_t>(record, "MousePointer").value_or(0)));
    if (const auto icon = propertyValue<format::Picture>(record, "Icon")) {
        form.setWindowIcon(QIcon(QPixmap::fromImage(pictures.picture(*icon).rows)));
    }
    const auto position = propertyValue<std::uint8_t>(record, "StartUpPosition").value_or(0);
    // A form of its own has no owner: centring on the owner centres on the screen.
    form.setCentredOnScreen(position == centreOnOwner || position == centreOnScreen);
}

QWidget* buildTextBox(FormWindow& form, const ObjectRecord& record) {
    auto* box = new TextBoxControl(form, &form);
    box->setGeometry(rectOf(record));
    // The boxes hold Chinese and Latin text, which needs no shaping: without
    // it the toolkit lays out a long text a third to a half faster.
    QFont font = fontOf(record);
    font.setStyleStrategy(QFont::PreferNoShaping);
    box->setFont(font);
    applyColour(*box, record, "BackColor", QPalette::Base, true);
    applyColour(*box, record, "ForeColor", QPalette::Text, false);
    // A disabled box shows its text in the platform's grey on its own back
    // colour, where Qt's lighter grey could hardly be read.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    box->setPalette(palette);
    box->setText(propertyValue<std::string>(record, "Text").value_or(std::string()));
    return box;
}

QWidget* buildCommandButton(FormWindow& form, const ObjectRecord& record, PictureCache& pictures) {
    auto* button = new CommandButtonControl(form, stringOf(record, "Caption"), &form);
    button->setGeometry(rectOf(record));
    button->setFont(fontOf(record));
    button->setCursor(Qt::ArrowCursor);
    applyColour(*button, record, "BackColor", QPalette::Button, true);
    applyColour(*button, record, "ForeColor", QPalette::ButtonText, false);
    if (propertyValue<std::uint8_t>(record, "Style") == graphicalStyle) {
        const auto picture = propertyValue<format::Picture>(record, "Picture");
        button->setGraphical(picture ? pictures.picture(*picture) : DecodedPicture());
    }
    return button;
}

QWidget* buildImage(FormWindow& form, const ObjectRecord& record, PictureCache& pictures) {
    const auto picture = propertyValue<format::Picture>(record, "Picture");
    // No cursor of its own: the form's shows over the picture.
    return new ImageControl(picture ? pictures.picture(*picture) : DecodedPicture(), rectOf(record), &form);
}

QWidget* buildLabel(FormWindow& form, const ObjectRecord& record) {
    auto* label = new QLabel(stringOf(record, "Caption"), &form);
    label->setGeometry(rectOf(record));
    label->setFont(fontOf(record));
    label->setAutoFillBackground(true);
    applyColour(*label, record, "BackColor", QPalette::Window, true);
    applyColour(*label, record, "ForeColor", QPalette::WindowText, false);
    return label;
}

// Builds the control; returns its widget, or nullptr for a control that has
// none (a timer) or a class the runtime does not know.
QWidget* buildControl(FormWindow& form, const ObjectRecord& record, PictureCache& pictures) {
    QObject* control = nullptr;
    QWidget* widget = nullptr;
    switch (record.controlClass) {
    case ControlClass::TextBox: control = widget = buildTextBox(form, record); break;
    case ControlClass::CommandButton: control = widget = buildCommandButton(form, record, pictures); break;
    case ControlClass::Image: control = widget = buildImage(form, record, pictures); break;
    case ControlClass::Label: control = widget = buildLabel(form, record); break;
    case ControlClass::Timer:
        // The description stores no Enabled: every timer comes out enabled.
        control = new TimerControl(form, true,
                                   propertyValue<std::uint32_t>(record, "Interval").value_or(0), &form);
        break;
    case ControlClass::Form: break;
    }
    if (control == nullptr) return nullptr;
    control->setObjectName(qtString(record.name));
    form.addControl(record.name, control);
    return widget;
}

// Chains the controls that can take the focus by their tab index, as a
// cycle, and marks the first for the focus.
void setTabOrder(std::vector<std::pair<std::uint16_t, QWidget*>> stops) {
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (stops.empty()) return;
    for (std::size_t i = 0; stops.size() > 1 && i < stops.size(); ++i) {
        QWidget::setTabOrder(stops[i].second, stops[(i + 1) % stops.size()].second);
    }
    stops.front().second->setFocus(Qt::OtherFocusReason);
}

}  // namespace

std::vector<PictureUse> pictureUses(const format::Description& description) {
    std::vector<PictureUse> uses;
    const QSize form = clientSizeOf(description.form);
    for (const ObjectRecord& record : description.controls) {
        const auto picture = propertyValue<format::Picture>(record, "Picture");
        if (!picture) continue;
        const QRect geometry = rectOf(record);
        if (record.controlClass == ControlClass::Image) {
            uses.push_back(
                {*picture, [=](QSize size) { return ImageControl::shownArea(size, geometry, form); }, true});
        } else if (record.controlClass == ControlClass::CommandButton &&
                   propertyValue<std::uint8_t>(record, "Style") == graphicalStyle) {
            uses.push_back({*picture, [=](QSize size) {
                                return CommandButtonControl::largestPictureArea(size, geometry.size());
                            }});
        }
    }
    return uses;
}

std::unique_ptr<FormWindow> buildForm(const format::Description& description) {
    return buildForm(description, PictureCache(pictureUses(description)));
}

std::unique_ptr<FormWindow> buildForm(const format::Description& description, PictureCache pictures) {
    auto form = std::make_unique<FormWindow>(description.form.name);
    applyFormProperties(*form, description.form, pictures);
    std::vector<std::pair<std::uint16_t, QWidget*>> tabStops;
    // Records stand topmost first, and Qt stacks a later child above an
    // earlier one: build from the last record.
    for (auto record = description.controls.rbegin(); record != description.controls.rend(); ++record) {
        QWidget* widget = buildControl(*form, *record, pictures);
        const auto tabIndex = propertyValue<std::uint16_t>(*record, "TabIndex");
        if (widget != nullptr && tabIndex && widget->focusPolicy() != Qt::NoFocus) {
            tabStops.emplace_back(*tabIndex, widget);
        }
    }
    setTabOrder(std::move(tabStops));
    return form;
}

}  // namespace forms
