object RangesOdd: TForm
  Left = 0
  Top = 0
  Width = 400
  Height = 240
  Caption = 'Odd ranges'
  PixelsPerInch = 96
  object ScrollBar1: TScrollBar
    Left = 8
    Top = 8
    Width = 121
    Height = 17
    Position = -2147483648
    Max = -5
    Min = 2147483647
    PageSize = 2147483647
    LargeChange = -3
    SmallChange = 40000
    TabOrder = 0
  end
  object ScrollBar2: TScrollBar
    Left = 140
    Top = 8
    Width = 17
    Height = 3
    Kind = sbVertical
    Max = 2147483647
    Min = -2147483648
    PageSize = -1
    Position = 2147483647
    TabOrder = 1
  end
  object ProgressBar1: TProgressBar
    Left = 8
    Top = 40
    Width = 150
    Height = 1
    Max = -100
    Min = 100
    Position = 99999
    Step = -2147483648
    TabOrder = 2
  end
  object ProgressBar2: TProgressBar
    Left = 8
    Top = 50
    Width = 4
    Height = 100
    Orientation = pbVertical
    Max = 2147483647
    Min = -2147483648
    Position = 0
    Smooth = True
    TabOrder = 3
  end
  object TrackBar1: TTrackBar
    Left = 8
    Top = 160
    Width = 150
    Height = 45
    Frequency = 1
    Max = 2147483647
    Min = -2147483648
    Position = 7
    SelEnd = -2147483648
    SelStart = 2147483647
    ThumbLength = 2147483647
    TickMarks = tmBoth
    TabOrder = 4
  end
  object TrackBar2: TTrackBar
    Left = 170
    Top = 40
    Width = 20
    Height = 150
    Frequency = -7
    LineSize = -2147483648
    Orientation = trVertical
    PageSize = 2147483647
    SelEnd = 5
    SelStart = 1
    SliderVisible = False
    ThumbLength = -20
    TickMarks = tmTopLeft
    TickStyle = tsManual
    TabOrder = 5
  end
end
