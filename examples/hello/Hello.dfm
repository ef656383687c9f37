object HelloForm: THelloForm
  Left = 200
  Top = 150
  ClientWidth = 260
  ClientHeight = 90
  Caption = 'Hello'
  Position = poScreenCenter
  object Greeting: TLabel
    Left = 12
    Top = 12
    Caption = 'Hallo, wereld!'
  end
  object Version: TVersionLabel
    Left = 12
    Top = 40
  end
end
