#pragma once

// The fixture of the control layer's tests: a fresh form for each test, on which every modal box that no test
// expected is closed and named, sliders made as the console makes them with their notifications counted, and
// a recorder of events.

#include "TestSupport.h"

#include <controls/Exception.h>
#include <controls/Form.h>
#include <controls/TrackBar.h>

#include <QStyleOptionSlider>

#include <memory>
#include <stdexcept>

namespace TestSupport {

// A handler object for events, as the console is one.
class Recorder : public TObject {
public:
    int calls = 0;
    void Record(TObject*) { ++calls; }
    void Fail(TObject*) { throw EConvertError(QStringLiteral("bad")); }
    void FailPlainly(TObject*) { throw std::runtime_error("plain"); }
};

class ControlFixture {
public:
    // For a test's init().
    void start()
    {
        unexpectedBoxes_ = std::make_unique<UnexpectedBoxes>();
        form_ = std::make_unique<TForm>();
        form_->SetBounds(0, 0, 800, 560);
        changes = 0;
        positionSeen = -1;
    }
    // For a test's cleanup(): fails the test where a box came up that it did not expect.
    void finish()
    {
        form_.reset();
        const QString unexpected = unexpectedBoxes_->seen();
        unexpectedBoxes_.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("a box no test expected: ") + unexpected));
    }

    TForm* form() const { return form_.get(); }
    void showForm()
    {
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    // A slider of the console's size for its orientation, 0 to 100, whose OnChange is counted.
    TTrackBar* makeTrackBar(TTrackBarOrientation orientation)
    {
        auto* bar = new TTrackBar(form_.get());
        bar->SetOrientation(orientation);
        if (orientation == trVertical) {
            bar->SetHeight(300);
            bar->SetWidth(25);
        } else {
            bar->SetHeight(25);
            bar->SetWidth(420);
        }
        bar->SetMax(100);
        bar->SetTickStyle(tsNone);
        bar->SetOnChange({this, &ControlFixture::countChange});
        return bar;
    }
    int changes = 0;
    int positionSeen = -1; // at the last OnChange

    // Where a horizontal slider's style puts its thumb for the slider's position.
    static QRect thumbOf(const TTrackBar* bar)
    {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Horizontal;
        option.maximum = bar->Max();
        option.sliderPosition = bar->Position();
        return bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar);
    }

private:
    void countChange(TObject* sender)
    {
        ++changes;
        positionSeen = static_cast<TTrackBar*>(sender)->Position();
    }

    std::unique_ptr<TForm> form_;
    std::unique_ptr<UnexpectedBoxes> unexpectedBoxes_;
};

} // namespace TestSupport
