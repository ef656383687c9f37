object ListsGallery: TForm
  Left = 0
  Top = 0
  Width = 560
  Height = 280
  Caption = 'Lijsten'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 45
    Height = 13
    Caption = '&Provincie'
  end
  object Label2: TLabel
    Left = 144
    Top = 8
    Width = 72
    Height = 13
    Caption = 'Meer &keuzen'
  end
  object Label3: TLabel
    Left = 280
    Top = 8
    Width = 30
    Height = 13
    Caption = 'Kleur'
  end
  object Label4: TLabel
    Left = 280
    Top = 56
    Width = 32
    Height = 13
    Caption = 'Plaats'
  end
  object ListBox1: TListBox
    Left = 8
    Top = 24
    Width = 121
    Height = 97
    ItemHeight = 13
    ItemIndex = 2
    Items.Strings = (
      'Drenthe'
      'Flevoland'
      'Friesland'
      'Gelderland'
      'Groningen'
      'Limburg'
      'Noord-Brabant'
      'Noord-Holland'
      'Overijssel'
      'Utrecht'
      'Zeeland'
      'Zuid-Holland')
    TabOrder = 0
  end
  object ListBox2: TListBox
    Left = 144
    Top = 24
    Width = 121
    Height = 97
    ItemHeight = 13
    Items.Strings = (
      'Zee'
      'Duinen'
      'Bos'
      'Heide'
      'Polder')
    MultiSelect = True
    Sorted = True
    TabOrder = 1
  end
  object ListBox3: TListBox
    Left = 8
    Top = 136
    Width = 257
    Height = 69
    Columns = 3
    ItemHeight = 13
    Items.Strings = (
      '1000'
      '2000'
      '3000'
      '4000'
      '5000'
      '6000'
      '7000'
      '8000'
      '9000'
      '9999')
    TabOrder = 2
  end
  object ComboBox1: TComboBox
    Left = 280
    Top = 24
    Width = 121
    Height = 21
    Style = csDropDownList
    ItemHeight = 13
    ItemIndex = 1
    TabOrder = 3
    Items.Strings = (
      'Rood'
      'Oranje'
      'Geel'
      'Groen'
      'Blauw')
  end
  object ComboBox2: TComboBox
    Left = 280
    Top = 72
    Width = 121
    Height = 21
    DropDownCount = 4
    ItemHeight = 13
    TabOrder = 4
    Text = 'Amersfoort'
    Items.Strings = (
      'Amersfoort'
      'Assen'
      'Den Haag'
      'Zwolle')
  end
  object ComboBox3: TComboBox
    Left = 280
    Top = 104
    Width = 121
    Height = 21
    Enabled = False
    ItemHeight = 13
    TabOrder = 5
    Text = 'Uitgeschakeld'
  end
  object Label5: TLabel
    Left = 416
    Top = 8
    Width = 27
    Height = 13
    Caption = 'Zoek'
  end
  object Label6: TLabel
    Left = 416
    Top = 136
    Width = 90
    Height = 13
    Caption = 'Eigen tekening'
  end
  object ComboBox4: TComboBox
    Left = 416
    Top = 24
    Width = 121
    Height = 97
    Style = csSimple
    ItemHeight = 13
    TabOrder = 6
    Text = 'Delft'
    Items.Strings = (
      'Alkmaar'
      'Breda'
      'Delft'
      'Den Bosch'
      'Eindhoven'
      'Gouda'
      'Haarlem'
      'Leiden')
  end
  object ListBox4: TListBox
    Left = 416
    Top = 152
    Width = 121
    Height = 80
    Style = lbOwnerDrawFixed
    ItemHeight = 18
    ItemIndex = 1
    Items.Strings = (
      'Noord'
      'Oost'
      'Zuid'
      'West')
    TabOrder = 7
  end
end
