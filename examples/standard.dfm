object StandardForm: TStandardForm
  Left = 120
  Top = 90
  ClientWidth = 640
  ClientHeight = 430
  Caption = 'Standard controls'
  object CheckHeading: TLabel
    Left = 12
    Top = 12
    Caption = 'Check boxes'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object CheckPlain: TCheckBox
    Left = 20
    Top = 32
    Width = 160
    Caption = 'Post&code zoeken'
    TabOrder = 0
  end
  object CheckChecked: TCheckBox
    Left = 20
    Top = 52
    Width = 160
    Caption = '&Opgeslagen'
    State = cbChecked
    TabOrder = 1
  end
  object CheckGrayed: TCheckBox
    Left = 20
    Top = 72
    Width = 160
    AllowGrayed = True
    Caption = 'Deels (&grijs)'
    State = cbGrayed
    TabOrder = 2
  end
  object CheckLeft: TCheckBox
    Left = 20
    Top = 92
    Width = 160
    Alignment = taLeftJustify
    Caption = 'Tekst &links'
    State = cbChecked
    TabOrder = 3
  end
  object CheckDisabled: TCheckBox
    Left = 20
    Top = 112
    Width = 160
    Caption = 'Uit, aangevinkt'
    Enabled = False
    State = cbChecked
    TabOrder = 4
  end
  object CheckDisabledOff: TCheckBox
    Left = 20
    Top = 132
    Width = 160
    Caption = 'Uit, leeg'
    Enabled = False
    TabOrder = 5
  end
  object CheckColored: TCheckBox
    Left = 20
    Top = 152
    Width = 160
    Caption = 'Eigen kleur en letter'
    Color = clInfoBk
    Font.Color = clNavy
    Font.Style = [fsBold]
    ParentColor = False
    ParentFont = False
    TabOrder = 6
  end
  object RadioHeading: TLabel
    Left = 12
    Top = 184
    Caption = 'Radio buttons'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object RadioNorth: TRadioButton
    Left = 20
    Top = 204
    Width = 160
    Caption = '&Noord'
    Checked = True
    TabOrder = 7
    TabStop = True
  end
  object RadioSouth: TRadioButton
    Left = 20
    Top = 224
    Width = 160
    Caption = '&Zuid'
    TabOrder = 8
  end
  object RadioLeft: TRadioButton
    Left = 20
    Top = 244
    Width = 160
    Alignment = taLeftJustify
    Caption = 'Tekst links'
    TabOrder = 9
  end
  object RadioDisabled: TRadioButton
    Left = 20
    Top = 264
    Width = 160
    Caption = 'Uitgeschakeld'
    Enabled = False
    TabOrder = 10
  end
  object GroupOptions: TGroupBox
    Left = 12
    Top = 292
    Width = 180
    Height = 120
    Caption = 'Group box &1'
    TabOrder = 11
    object GroupCheck: TCheckBox
      Left = 10
      Top = 20
      Width = 150
      Caption = 'Binnen de groep'
      State = cbChecked
      TabOrder = 0
    end
    object GroupRadioA: TRadioButton
      Left = 10
      Top = 42
      Width = 150
      Caption = 'Eigen groep A'
      Checked = True
      TabOrder = 1
      TabStop = True
    end
    object GroupRadioB: TRadioButton
      Left = 10
      Top = 62
      Width = 150
      Caption = 'Eigen groep B'
      TabOrder = 2
    end
    object GroupEdit: TEdit
      Left = 10
      Top = 86
      Width = 150
      TabOrder = 3
      Text = 'Tekst'
    end
  end
  object ProvinceGroup: TRadioGroup
    Left = 204
    Top = 12
    Width = 200
    Height = 92
    Caption = '&Provincie'
    ItemIndex = 1
    Items.Strings = (
      'Groningen'
      'Friesland'
      'Drenthe')
    TabOrder = 12
  end
  object ColumnsGroup: TRadioGroup
    Left = 204
    Top = 112
    Width = 200
    Height = 92
    Caption = 'Twee kolommen'
    Columns = 2
    ItemIndex = 4
    Items.Strings = (
      'Een'
      'Twee'
      'Drie'
      'Vier'
      'Vijf'
      'Zes')
    TabOrder = 13
  end
  object NoneGroup: TRadioGroup
    Left = 204
    Top = 212
    Width = 200
    Height = 72
    Caption = 'Niets gekozen'
    Items.Strings = (
      'Links'
      'Rechts')
    TabOrder = 14
  end
  object DisabledGroup: TGroupBox
    Left = 204
    Top = 292
    Width = 96
    Height = 56
    Caption = 'Uit'
    Enabled = False
    TabOrder = 15
    object DisabledGroupCheck: TCheckBox
      Left = 8
      Top = 24
      Width = 80
      Caption = 'Binnen'
      TabOrder = 0
    end
  end
  object FlatGroup: TGroupBox
    Left = 308
    Top = 292
    Width = 96
    Height = 56
    Caption = 'Ctl3D uit'
    Ctl3D = False
    TabOrder = 16
  end
  object EmptyGroup: TGroupBox
    Left = 204
    Top = 356
    Width = 200
    Height = 56
    TabOrder = 17
  end
  object BevelHeading: TLabel
    Left = 420
    Top = 12
    Caption = 'Bevels'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object BevelBox: TBevel
    Left = 420
    Top = 32
    Width = 44
    Height = 36
  end
  object BevelBoxRaised: TBevel
    Left = 472
    Top = 32
    Width = 44
    Height = 36
    Style = bsRaised
  end
  object BevelFrame: TBevel
    Left = 524
    Top = 32
    Width = 44
    Height = 36
    Shape = bsFrame
  end
  object BevelFrameRaised: TBevel
    Left = 576
    Top = 32
    Width = 44
    Height = 36
    Shape = bsFrame
    Style = bsRaised
  end
  object BevelTop: TBevel
    Left = 420
    Top = 76
    Width = 44
    Height = 36
    Shape = bsTopLine
  end
  object BevelBottom: TBevel
    Left = 472
    Top = 76
    Width = 44
    Height = 36
    Shape = bsBottomLine
  end
  object BevelLeft: TBevel
    Left = 524
    Top = 76
    Width = 44
    Height = 36
    Shape = bsLeftLine
  end
  object BevelRight: TBevel
    Left = 576
    Top = 76
    Width = 44
    Height = 36
    Shape = bsRightLine
  end
  object ShapeHeading: TLabel
    Left = 420
    Top = 124
    Caption = 'Shapes'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object ShapeRectangle: TShape
    Left = 420
    Top = 144
    Width = 60
    Height = 40
  end
  object ShapeSquare: TShape
    Left = 490
    Top = 144
    Width = 60
    Height = 40
    Brush.Color = clRed
    Shape = stSquare
  end
  object ShapeRoundRect: TShape
    Left = 560
    Top = 144
    Width = 60
    Height = 40
    Brush.Color = clAqua
    Pen.Width = 2
    Shape = stRoundRect
  end
  object ShapeRoundSquare: TShape
    Left = 420
    Top = 194
    Width = 60
    Height = 40
    Brush.Color = clLime
    Pen.Color = clGreen
    Shape = stRoundSquare
  end
  object ShapeEllipse: TShape
    Left = 490
    Top = 194
    Width = 60
    Height = 40
    Brush.Color = clYellow
    Pen.Color = clNavy
    Shape = stEllipse
  end
  object ShapeCircle: TShape
    Left = 560
    Top = 194
    Width = 60
    Height = 40
    Brush.Style = bsClear
    Pen.Width = 3
    Shape = stCircle
  end
  object ShapeDashed: TShape
    Left = 420
    Top = 244
    Width = 60
    Height = 40
    Brush.Color = $00F0FBFF
    Pen.Style = psDash
  end
  object ShapeNoPen: TShape
    Left = 490
    Top = 244
    Width = 60
    Height = 40
    Brush.Color = clFuchsia
    Pen.Style = psClear
    Shape = stEllipse
  end
  object ShapeWide: TShape
    Left = 560
    Top = 244
    Width = 60
    Height = 40
    Brush.Color = clTeal
    Pen.Color = clMaroon
    Pen.Width = 4
    Shape = stRoundSquare
  end
  object ShapeModeBack: TShape
    Left = 420
    Top = 294
    Width = 120
    Height = 60
    Brush.Color = clNavy
  end
  object ShapeXor: TShape
    Left = 480
    Top = 304
    Width = 100
    Height = 40
    Brush.Color = clYellow
    Pen.Color = clWhite
    Pen.Mode = pmXor
    Pen.Width = 3
    Shape = stEllipse
  end
  object ShapeNot: TShape
    Left = 560
    Top = 298
    Width = 70
    Height = 52
    Brush.Style = bsClear
    Pen.Mode = pmNot
    Pen.Style = psInsideFrame
    Pen.Width = 6
  end
end
