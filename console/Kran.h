#pragma once

// The console of an overhead travelling crane of 10 t. The constructor builds thirteen controls on the
// main window; the operator's events on them run the six rules below, which read the state from the
// controls themselves (positions, enabled states, the hoist's place) and keep only LoadHung of their own.
// The plan shows the hook as a 4x4 black dot at (trolley, 4 x crane).

#include <controls/Events.h>

class TButton;
class TEdit;
class TForm;
class TImage;
class TLabel;
class TTrackBar;

class TMostKran : public TObject {
public:
    TTrackBar* TrolleyBar;
    TTrackBar* HoistBar;
    TTrackBar* CraneBar;
    TImage* PlanImage;
    TButton* CabinButton;
    TButton* HangButton;
    TButton* RemoveButton;
    TEdit* MassEdit;
    TLabel* TrolleyLabel;
    TLabel* PlanLabel;
    TLabel* HoistLabel;
    TLabel* CraneLabel;
    TLabel* MassLabel;
    bool LoadHung = false;

    // The controls are owned by AForm; the console only refers to them.
    explicit TMostKran(TForm* AForm);

    void DrawPlan(int X, int Y);
    void TrolleyChange(TObject* Sender);
    void CraneChange(TObject* Sender);
    void HoistChange(TObject* Sender);
    void CabinClick(TObject* Sender);
    void HangClick(TObject* Sender);
    void RemoveClick(TObject* Sender);
};
