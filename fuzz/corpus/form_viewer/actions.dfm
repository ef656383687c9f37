object F: TForm
  ClientWidth = 200
  ClientHeight = 60
  object B: TFancyButton
    Left = 4
    Top = 4
    Action = A
    NumGlyphs = 1
  end
  object Pics: TImageList
    Height = 2
    Width = 3
    Bitmap = {
      010000000300000002000000424D660000000000000036000000280000000300
      000004000000010018000000000030000000C40E0000C40E0000000000000000
      0000000000FFFFFF000000000000000000000000FFFFFF000000FF0000FF00FF
      0000000000000000FF00FF00FF00FF000000
    }
  end
  object L: TActionList
    Images = Pics
    object A: TAction
      Caption = 'Ga'
      Hint = 'Gaat'
      ImageIndex = 0
    end
  end
end
