object RangesGallery: TForm
  Left = 0
  Top = 0
  Width = 480
  Height = 300
  ClientWidth = 472
  ClientHeight = 266
  Caption = 'Schuifbalken'
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  ParentFont = False
  ShowHint = False
  PixelsPerInch = 96
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 50
    Height = 13
    Caption = 'Schuifbalk'
  end
  object Label2: TLabel
    Left = 8
    Top = 96
    Width = 50
    Height = 13
    Caption = 'Voortgang'
  end
  object Label3: TLabel
    Left = 200
    Top = 8
    Width = 70
    Height = 13
    Caption = 'Schuifregelaar'
  end
  object ScrollBar1: TScrollBar
    Left = 8
    Top = 24
    Width = 121
    Height = 17
    Position = 30
    TabOrder = 0
  end
  object ScrollBar2: TScrollBar
    Left = 8
    Top = 48
    Width = 153
    Height = 17
    LargeChange = 20
    PageSize = 40
    Position = 60
    TabOrder = 1
  end
  object ScrollBar3: TScrollBar
    Left = 168
    Top = 24
    Width = 17
    Height = 121
    Kind = sbVertical
    Max = 10
    Position = 7
    TabOrder = 2
  end
  object ScrollBar4: TScrollBar
    Left = 8
    Top = 72
    Width = 121
    Height = 17
    Enabled = False
    TabOrder = 3
  end
  object ProgressBar1: TProgressBar
    Left = 8
    Top = 112
    Width = 150
    Height = 16
    Position = 35
    TabOrder = 4
  end
  object ProgressBar2: TProgressBar
    Left = 8
    Top = 136
    Width = 150
    Height = 16
    Position = 70
    Smooth = True
    TabOrder = 5
  end
  object ProgressBar3: TProgressBar
    Left = 8
    Top = 160
    Width = 150
    Height = 16
    Max = 10
    Position = 10
    TabOrder = 6
  end
  object ProgressBar4: TProgressBar
    Left = 168
    Top = 152
    Width = 16
    Height = 100
    Orientation = pbVertical
    Position = 60
    TabOrder = 7
  end
  object ProgressBar5: TProgressBar
    Left = 8
    Top = 184
    Width = 150
    Height = 16
    TabOrder = 8
  end
  object TrackBar1: TTrackBar
    Left = 200
    Top = 24
    Width = 150
    Height = 45
    Position = 3
    TabOrder = 9
  end
  object TrackBar2: TTrackBar
    Left = 200
    Top = 72
    Width = 150
    Height = 45
    Frequency = 10
    Max = 100
    Position = 50
    SelEnd = 70
    SelStart = 30
    TabOrder = 10
    TickMarks = tmBoth
  end
  object TrackBar3: TTrackBar
    Left = 200
    Top = 120
    Width = 150
    Height = 45
    Position = 8
    TabOrder = 11
    TickMarks = tmTopLeft
  end
  object TrackBar4: TTrackBar
    Left = 360
    Top = 8
    Width = 45
    Height = 150
    Orientation = trVertical
    Position = 4
    SelEnd = 6
    SelStart = 2
    TabOrder = 12
  end
  object TrackBar5: TTrackBar
    Left = 408
    Top = 8
    Width = 45
    Height = 150
    Orientation = trVertical
    Position = 6
    TabOrder = 13
    TickMarks = tmTopLeft
    TickStyle = tsNone
  end
  object TrackBar6: TTrackBar
    Left = 200
    Top = 168
    Width = 150
    Height = 45
    Enabled = False
    Position = 5
    TabOrder = 14
    TickStyle = tsManual
  end
  object TrackBar7: TTrackBar
    Left = 200
    Top = 216
    Width = 150
    Height = 45
    Position = 5
    SelEnd = 7
    SelStart = 3
    TabOrder = 15
  end
end
