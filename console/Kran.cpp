/*
 * Builds the crane console on a given form and runs it entirely from control events. The cabin
 * button switches the three sliders on and off; the trolley and crane sliders redraw the load's
 * dot on the plan, and the trolley also carries the hoist slider along. Slider positions are the
 * only record of where things are, so each handler reads them afresh. LoadHung is the one state
 * kept beside them: the hoist handler reads it at the lowest position to choose between the hang
 * and remove buttons, whose handlers flip it.
 */
#include "Kran.h"

#include <controls/Button.h>
#include <controls/Edit.h>
#include <controls/Form.h>
#include <controls/Image.h>
#include <controls/Label.h>
#include <controls/MessageDialog.h>
#include <controls/TrackBar.h>
#include <numbers/StrToFloat.h>

namespace {
// The crane's capacity in kilograms: 10000, which single precision holds exactly, as the extended type does.
constexpr Extended Capacity = Extended::fromWhole(10000);
} // namespace

// The handlers are bound to this object, so it has to exist for as long as the controls can raise
// events. The sliders start disabled, as do the hang and remove buttons, which leaves the cabin
// button as the way in.
TMostKran::TMostKran(TForm* AForm)
{
    TrolleyBar = new TTrackBar(AForm);
    TrolleyBar->SetTop(30);
    TrolleyBar->SetLeft(10);
    TrolleyBar->SetHeight(25);
    TrolleyBar->SetWidth(420);
    // The range fits the plan: 200 plus the dot's 4 pixels fills the image's width of 204.
    TrolleyBar->SetMax(200);
    TrolleyBar->SetTickStyle(tsNone);
    TrolleyBar->SetOnChange({this, &TMostKran::TrolleyChange});
    TrolleyBar->SetEnabled(false);

    HoistBar = new TTrackBar(AForm);
    HoistBar->SetOrientation(trVertical);
    HoistBar->SetTop(55);
    HoistBar->SetLeft(10);
    HoistBar->SetHeight(300);
    HoistBar->SetWidth(25);
    HoistBar->SetMax(100);
    HoistBar->SetTickStyle(tsNone);
    HoistBar->SetOnChange({this, &TMostKran::HoistChange});
    HoistBar->SetEnabled(false);

    CraneBar = new TTrackBar(AForm);
    CraneBar->SetOrientation(trVertical);
    CraneBar->SetTop(25);
    CraneBar->SetLeft(465);
    CraneBar->SetHeight(420);
    CraneBar->SetWidth(25);
    // DrawPlan gets this position times 4, so the dot's top runs from 0 to 400 and its bottom edge
    // reaches the image's height of 404.
    CraneBar->SetMax(100);
    CraneBar->SetTickStyle(tsNone);
    CraneBar->SetOnChange({this, &TMostKran::CraneChange});
    CraneBar->SetEnabled(false);

    PlanImage = new TImage(AForm);
    PlanImage->SetTop(30);
    PlanImage->SetLeft(530);
    PlanImage->SetWidth(204);
    PlanImage->SetHeight(404);

    CabinButton = new TButton(AForm);
    CabinButton->SetLeft(15);
    CabinButton->SetTop(455);
    CabinButton->SetWidth(130);
    CabinButton->SetCaption(QStringLiteral("Вход/выход из кабины"));
    CabinButton->SetOnClick({this, &TMostKran::CabinClick});

    HangButton = new TButton(AForm);
    HangButton->SetLeft(160);
    HangButton->SetTop(455);
    HangButton->SetWidth(105);
    HangButton->SetCaption(QStringLiteral("Повесить груз"));
    HangButton->SetOnClick({this, &TMostKran::HangClick});
    HangButton->SetEnabled(false);

    RemoveButton = new TButton(AForm);
    RemoveButton->SetLeft(280);
    RemoveButton->SetTop(455);
    RemoveButton->SetWidth(95);
    RemoveButton->SetCaption(QStringLiteral("Снять груз"));
    RemoveButton->SetOnClick({this, &TMostKran::RemoveClick});
    RemoveButton->SetEnabled(false);

    MassEdit = new TEdit(AForm);
    MassEdit->SetLeft(175);
    MassEdit->SetTop(505);
    MassEdit->SetWidth(75);

    TrolleyLabel = new TLabel(AForm);
    TrolleyLabel->SetTop(8);
    TrolleyLabel->SetLeft(135);
    TrolleyLabel->SetCaption(QStringLiteral("Механнизм перемещения тележки"));

    PlanLabel = new TLabel(AForm);
    PlanLabel->SetTop(8);
    PlanLabel->SetLeft(600);
    PlanLabel->SetCaption(QStringLiteral("План цеха"));

    HoistLabel = new TLabel(AForm);
    HoistLabel->SetTop(360);
    HoistLabel->SetLeft(135);
    HoistLabel->SetCaption(QStringLiteral("Механнизм подъёма-опускания груза"));

    CraneLabel = new TLabel(AForm);
    CraneLabel->SetTop(450);
    CraneLabel->SetLeft(390);
    CraneLabel->SetCaption(QStringLiteral("Механнизм перемещения крана"));

    MassLabel = new TLabel(AForm);
    MassLabel->SetTop(490);
    MassLabel->SetLeft(180);
    MassLabel->SetCaption(QStringLiteral("Масса груза"));

    // Screen readers announce each control by the caption the operator sees over it.
    TrolleyLabel->SetFocusControl(TrolleyBar);
    PlanLabel->SetFocusControl(PlanImage);
    HoistLabel->SetFocusControl(HoistBar);
    CraneLabel->SetFocusControl(CraneBar);
    MassLabel->SetFocusControl(MassEdit);

    // The handlers draw only on a change, so the first dot has to be drawn here.
    DrawPlan(TrolleyBar->Position(), CraneBar->Position() * 4);
}

// X and Y are the dot's top left corner in image pixels. The whole image is cleared first, so the
// old place need not be remembered.
void TMostKran::DrawPlan(int X, int Y)
{
    TCanvas& canvas = PlanImage->Canvas();
    canvas.Brush().SetColor(clWhite);
    canvas.FillRect(PlanImage->ClientRect());
    canvas.Brush().SetColor(clBlack);
    canvas.FillRect({X, Y, X + 4, Y + 4});
}

void TMostKran::TrolleyChange(TObject*)
{
    // Two pixels a step from the starting left of 10: position 0 gives 10, position 200 gives 410,
    // still left of the crane slider at 465.
    HoistBar->SetLeft(TrolleyBar->Position() * 2 + 10);
    DrawPlan(TrolleyBar->Position(), CraneBar->Position() * 4);
}

void TMostKran::CraneChange(TObject*) { DrawPlan(TrolleyBar->Position(), CraneBar->Position() * 4); }

void TMostKran::HoistChange(TObject*)
{
    // 100 is the slider's maximum, the one position where a load can be hung or removed; at 99
    // both buttons go off.
    if (HoistBar->Position() == 100) {
        if (LoadHung)
            RemoveButton->SetEnabled(true);
        else
            HangButton->SetEnabled(true);
    } else {
        HangButton->SetEnabled(false);
        RemoveButton->SetEnabled(false);
    }
}

void TMostKran::CabinClick(TObject*)
{
    // Each slider flips its own state; they stay in step because all three start disabled.
    HoistBar->SetEnabled(!HoistBar->Enabled());
    TrolleyBar->SetEnabled(!TrolleyBar->Enabled());
    CraneBar->SetEnabled(!CraneBar->Enabled());
}

void TMostKran::HangClick(TObject*)
{
    // The text is converted before anything changes, so LoadHung and the buttons depend on a
    // finished reading.
    const Extended mass = strToFloat(MassEdit->Text());
    // A mass of exactly 10000 is accepted, 10000.5 is refused. Refusal leaves the hang button
    // enabled for another try.
    if (mass > Capacity) {
        showMessage(QStringLiteral("Осторожно, масса груза больше чем грузоподъёмность крана"));
        return;
    }
    LoadHung = true;
    HangButton->SetEnabled(false);
    RemoveButton->SetEnabled(true);
}

void TMostKran::RemoveClick(TObject*)
{
    // The hoist need not be checked again: it is moving it that switches these buttons by
    // position, so here they just trade places.
    LoadHung = false;
    RemoveButton->SetEnabled(false);
    HangButton->SetEnabled(true);
}
