object SelRanges: TForm
  Left = 0
  Top = 0
  Width = 320
  Height = 200
  Caption = 'Selections'
  PixelsPerInch = 96
  object TrackBar1: TTrackBar
    Left = 8
    Top = 8
    Width = 150
    Height = 45
    Max = 2147483647
    Min = -2147483648
    SelEnd = 2147483647
    SelStart = -2147483648
    TabOrder = 0
  end
  object TrackBar2: TTrackBar
    Left = 8
    Top = 60
    Width = 3
    Height = 45
    SelEnd = 9
    SelStart = 1
    ShowSelRange = False
    TickMarks = tmTopLeft
    TabOrder = 1
  end
  object TrackBar3: TTrackBar
    Left = 170
    Top = 8
    Width = 45
    Height = 150
    Orientation = trVertical
    SelEnd = 4
    SelStart = 4
    ThumbLength = 1
    TickMarks = tmBoth
    TabOrder = 2
  end
  object TrackBar4: TTrackBar
    Left = 230
    Top = 8
    Width = 45
    Height = 150
    Orientation = trVertical
    Max = 3
    SelEnd = 3
    SelStart = -1
    TickStyle = tsNone
    TickMarks = tmBoth
    TabOrder = 3
  end
end
