object EdgeForm: TEdgeForm
  ClientWidth = 200
  ClientHeight = 120
  object Group1: TRadioGroup
    Left = 0
    Top = 0
    Width = 4
    Height = 3
    Columns = 40
    ItemIndex = 7
    Items.Strings = (
      'a'
      ''
      '&&b')
  end
  object Group2: TRadioGroup
    Left = 10
    Top = 10
    Width = 100
    Height = 60
    ItemIndex = -5
  end
  object Box1: TGroupBox
    Left = 110
    Top = 0
    Width = 2
    Height = 1
    Caption = '&x'
    object Radio1: TRadioButton
      Checked = True
    end
    object Radio2: TRadioButton
      Checked = True
    end
  end
  object Check1: TCheckBox
    Width = 0
    Height = 0
    State = cbGrayed
  end
  object Shape1: TShape
    Left = 120
    Top = 40
    Width = 1
    Height = 70
    Pen.Width = 1000
    Shape = stRoundSquare
  end
  object Shape2: TShape
    Width = -5
    Height = 9
    Pen.Width = -3
    Shape = stEllipse
  end
  object Bevel1: TBevel
    Width = 1
    Height = 1
    Shape = bsFrame
  end
end
