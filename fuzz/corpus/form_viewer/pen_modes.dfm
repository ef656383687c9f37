object PenForm: TForm
  Left = 10
  Top = 10
  ClientWidth = 200
  ClientHeight = 120
  Color = clNavy
  object XorShape: TShape
    Left = 8
    Top = 8
    Width = 60
    Height = 40
    Brush.Color = clYellow
    Pen.Mode = pmXor
    Pen.Width = 4
    Shape = stEllipse
  end
  object NotShape: TShape
    Left = 40
    Top = 20
    Width = 60
    Height = 40
    Brush.Style = bsClear
    Pen.Mode = pmNot
    Pen.Style = psInsideFrame
    Pen.Width = 7
    Shape = stRoundRect
  end
  object MaskShape: TShape
    Left = 100
    Top = 8
    Width = 1
    Height = 0
    Pen.Mode = pmNotMask
    Pen.Width = 200
  end
  object Status: TStatusBar
    Left = 0
    Top = 101
    Width = 200
    Height = 19
    SimplePanel = True
    SimpleText = 'Klaar'
  end
  object Caption1: TStaticText
    Left = 8
    Top = 70
    Width = 40
    Height = 17
    Caption = '&Naam'
    FocusControl = Edit1
  end
  object Edit1: TEdit
    Left = 60
    Top = 70
    Width = 80
    Height = 21
    TabOrder = 0
  end
end
