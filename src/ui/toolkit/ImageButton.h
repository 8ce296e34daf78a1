// A push button drawn with a picture from the resources behind its caption.
#pragma once

#include <QPushButton>

class ImageButton final : public QPushButton {
    Q_OBJECT

public:
    // `bottomMargin`: pixels at the bottom of the picture that hold no face; the caption is
    // centred on the rest.
    ImageButton(const QString &caption, const QString &imageResource, int bottomMargin,
                QWidget *parent);
};
