object HelloForm: THelloForm
  Left = 200
  Top = 150
  ClientWidth = 260
  ClientHeight = 96
  Caption = 'Hello'
  Position = poScreenCenter
  PixelsPerInch = 96
  object Greeting: TAnimatedLabel
    Left = 12
    Top = 12
    Caption = 'Hallo, wereld!'
    AnimationType = atFade
  end
  object Length: TUnitEdit
    Left = 12
    Top = 40
    Width = 120
    Unit = 'mm'
    Value = 250
  end
  object Version: TVersionLabel
    Left = 12
    Top = 72
  end
end
