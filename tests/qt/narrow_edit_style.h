#pragma once

#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComplex>

// A style that leaves a spin box's edit no room for two digits, as Adwaita
// does with its buttons side by side.
class NarrowEditStyle : public QProxyStyle {
public:
    NarrowEditStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows")))
    {
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control == CC_SpinBox && part == SC_SpinBoxEditField)
            return QRect(rect.topLeft(), QSize(6, rect.height()));
        return rect;
    }
};
