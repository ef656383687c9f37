object Form1: TForm
  ClientWidth = 200
  ClientHeight = 120
  object SpeedButton1: TSpeedButton
    Left = 4
    Top = 4
    AllowAllUp = True
    GroupIndex = 2
    Down = True
    Caption = '&B'
    Flat = True
    Glyph.Data = {
      4E000000424D4E00000000000000360000002800000004000000020000000100
      18000000000018000000C40E0000C40E000000000000000000000080800000FF
      0080808080800000FF0000FF808080FFFFFF}
    Layout = blGlyphBottom
    Margin = 1
    NumGlyphs = 2
    Spacing = -1
    Transparent = False
  end
  object SpeedButton2: TSpeedButton
    GroupIndex = 2
    NumGlyphs = 4
  end
  object BitBtn1: TBitBtn
    Caption = 'Klaar'
    Kind = bkOK
  end
  object BitBtn2: TBitBtn
    Default = True
    ModalResult = 6
    Glyph.Data = {
      4E000000424D4E00000000000000360000002800000004000000020000000100
      18000000000018000000C40E0000C40E000000000000000000000080800000FF
      0080808080800000FF0000FF808080FFFFFF}
    Layout = blGlyphTop
    NumGlyphs = 3
    Style = bsWin31
  end
  object BitBtn3: TBitBtn
    Kind = bkClose
    Margin = 0
    Spacing = 40
  end
end
