/*
 * Names the integer values of the old toolkit that windows pass to and compare with the platform's
 * calls. Several groups are sized so their parts can be added into one argument and read back. For
 * example, a message box style vbYesNo + vbQuestion + vbDefaultButton2 is 4 + 32 + 256 = 292. The
 * button sets use 0 to 5, icons multiples of 16, default buttons multiples of 256, and system
 * modality 4096.
 */
#pragma once

// The old toolkit's named values that windows compare with and pass on.
namespace platform::ui {

// Message box buttons, icons, default button and modality (added together into one style).
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbAbortRetryIgnore = 2;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbRetryCancel = 5;
// Multiples of 16 keep the icons clear of the button sets, which run 0 to 5.
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
constexpr int vbDefaultButton1 = 0;
// Steps of 256 keep clear of the icon values, which are at most 64.
constexpr int vbDefaultButton2 = 256;
constexpr int vbDefaultButton3 = 512;
constexpr int vbApplicationModal = 0;
// 4096 sits above every other part of a message box style.
constexpr int vbSystemModal = 4096;

// Message box answers.
constexpr int vbOK = 1;
// The value a message box returns names the button that was chosen.
constexpr int vbCancel = 2;
constexpr int vbAbort = 3;
constexpr int vbRetry = 4;
constexpr int vbIgnore = 5;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

// Show.
constexpr int vbModeless = 0;
// The modality argument passed to Show.
constexpr int vbModal = 1;

// QueryUnload's UnloadMode.
constexpr int vbFormControlMenu = 0; // the title-bar close box
constexpr int vbFormCode = 1;        // Unload from code
constexpr int vbAppWindows = 2;
constexpr int vbAppTaskManager = 3;
constexpr int vbFormMDIForm = 4;
constexpr int vbFormOwner = 5; // the owner window is closing

// WindowState.
constexpr int vbNormal = 0;
constexpr int vbMinimized = 1;
constexpr int vbMaximized = 2;

// BorderStyle of a window.
constexpr int vbBSNone = 0;
constexpr int vbFixedSingle = 1;
constexpr int vbSizable = 2;
constexpr int vbFixedDialog = 3;
constexpr int vbFixedToolWindow = 4;
constexpr int vbSizableToolWindow = 5;

// MousePointer.
constexpr int vbDefault = 0;
constexpr int vbArrow = 1;
constexpr int vbCrosshair = 2;
constexpr int vbIbeam = 3;
constexpr int vbSizePointer = 5;
constexpr int vbSizeNESW = 6;
constexpr int vbSizeNS = 7;
constexpr int vbSizeNWSE = 8;
constexpr int vbSizeWE = 9;
constexpr int vbUpArrow = 10;
constexpr int vbHourglass = 11;
constexpr int vbNoDrop = 12;
constexpr int vbArrowHourglass = 13;
constexpr int vbArrowQuestion = 14;
constexpr int vbSizeAll = 15;
constexpr int vbCustom = 99;

// Shift argument of key and mouse events.
constexpr int vbShiftMask = 1;
// Bit flags that add up: Shift with Ctrl is 3, and all three together are 7.
constexpr int vbCtrlMask = 2;
constexpr int vbAltMask = 4;

// Button argument of mouse events.
constexpr int vbLeftButton = 1;
// Also bit flags. Control.cpp's buttonOf builds them, so left and right held together give 3.
constexpr int vbRightButton = 2;
constexpr int vbMiddleButton = 4;

// Check box Value.
constexpr int vbUnchecked = 0;
constexpr int vbChecked = 1;
// A third check box state, beside unchecked and checked.
constexpr int vbGrayed = 2;

// Alignment of text boxes and labels.
constexpr int vbLeftJustify = 0;
constexpr int vbRightJustify = 1;
constexpr int vbCenter = 2;

// Style of a combo box.
constexpr int vbComboDropdown = 0;
// ComboBox.cpp makes every style except vbComboDropdownList editable, so this one takes typing
// just as vbComboDropdown does.
constexpr int vbComboSimple = 1;
constexpr int vbComboDropdownList = 2;

// MultiSelect of a list box.
constexpr int vbMultiSelectNone = 0;
constexpr int vbMultiSelectSimple = 1;
constexpr int vbMultiSelectExtended = 2;

// Key codes of KeyDown and KeyUp.
constexpr int vbKeyBack = 8;
constexpr int vbKeyTab = 9;
constexpr int vbKeyReturn = 13;
constexpr int vbKeyShift = 16;
constexpr int vbKeyControl = 17;
constexpr int vbKeyMenu = 18;
constexpr int vbKeyPause = 19;
constexpr int vbKeyCapital = 20;
constexpr int vbKeyEscape = 27;
constexpr int vbKeySpace = 32;
constexpr int vbKeyPageUp = 33;
constexpr int vbKeyPageDown = 34;
constexpr int vbKeyEnd = 35;
constexpr int vbKeyHome = 36;
constexpr int vbKeyLeft = 37;
constexpr int vbKeyUp = 38;
constexpr int vbKeyRight = 39;
constexpr int vbKeyDown = 40;
constexpr int vbKeyInsert = 45;
constexpr int vbKeyDelete = 46;
// Digit keys equal the ASCII codes of '0' to '9'.
constexpr int vbKey0 = 48;
constexpr int vbKey1 = 49;
constexpr int vbKey2 = 50;
constexpr int vbKey3 = 51;
constexpr int vbKey4 = 52;
constexpr int vbKey5 = 53;
constexpr int vbKey6 = 54;
constexpr int vbKey7 = 55;
constexpr int vbKey8 = 56;
constexpr int vbKey9 = 57;
// Letter keys equal the ASCII codes of the capital letters, so vbKeyA is 'A'.
constexpr int vbKeyA = 65;
constexpr int vbKeyB = 66;
constexpr int vbKeyC = 67;
constexpr int vbKeyD = 68;
constexpr int vbKeyE = 69;
constexpr int vbKeyF = 70;
constexpr int vbKeyG = 71;
constexpr int vbKeyH = 72;
constexpr int vbKeyI = 73;
constexpr int vbKeyJ = 74;
constexpr int vbKeyK = 75;
constexpr int vbKeyL = 76;
constexpr int vbKeyM = 77;
constexpr int vbKeyN = 78;
constexpr int vbKeyO = 79;
constexpr int vbKeyP = 80;
constexpr int vbKeyQ = 81;
constexpr int vbKeyR = 82;
constexpr int vbKeyS = 83;
constexpr int vbKeyT = 84;
constexpr int vbKeyU = 85;
constexpr int vbKeyV = 86;
constexpr int vbKeyW = 87;
constexpr int vbKeyX = 88;
constexpr int vbKeyY = 89;
constexpr int vbKeyZ = 90;
// Numpad digits run consecutively from 96, so numpad n is vbKeyNumpad0 + n: numpad 5 is 101.
constexpr int vbKeyNumpad0 = 96;
constexpr int vbKeyNumpad9 = 105;
constexpr int vbKeyMultiply = 106;
constexpr int vbKeyAdd = 107;
constexpr int vbKeySubtract = 109;
constexpr int vbKeyDecimal = 110;
constexpr int vbKeyDivide = 111;
// F1 to F12 run consecutively from 112 to 123.
constexpr int vbKeyF1 = 112;
constexpr int vbKeyF2 = 113;
constexpr int vbKeyF3 = 114;
constexpr int vbKeyF4 = 115;
constexpr int vbKeyF5 = 116;
constexpr int vbKeyF6 = 117;
constexpr int vbKeyF7 = 118;
constexpr int vbKeyF8 = 119;
constexpr int vbKeyF9 = 120;
constexpr int vbKeyF10 = 121;
constexpr int vbKeyF11 = 122;
constexpr int vbKeyF12 = 123;

} // namespace platform::ui
