object PagesGallery: TForm
  Left = 0
  Top = 0
  Width = 648
  Height = 474
  Caption = 'Tabbladen en statusbalk'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  object PageControl1: TPageControl
    Left = 8
    Top = 8
    Width = 304
    Height = 210
    ActivePage = GeneralSheet
    TabOrder = 0
    object GeneralSheet: TTabSheet
      Caption = '&Algemeen'
      object PostcodeLabel: TLabel
        Left = 8
        Top = 12
        Width = 45
        Height = 13
        Caption = '&Postcode'
      end
      object PostcodeEdit: TEdit
        Left = 72
        Top = 8
        Width = 121
        Height = 21
        TabOrder = 0
        Text = '3511 AB'
      end
      object PlaceLabel: TLabel
        Left = 8
        Top = 40
        Width = 30
        Height = 13
        Caption = 'P&laats'
      end
      object PlaceEdit: TEdit
        Left = 72
        Top = 36
        Width = 121
        Height = 21
        TabOrder = 1
        Text = 'Utrecht'
      end
      object UpperCheck: TCheckBox
        Left = 8
        Top = 68
        Width = 185
        Height = 17
        Caption = '&Hoofdletters'
        State = cbChecked
        TabOrder = 2
      end
      object SearchButton: TButton
        Left = 8
        Top = 96
        Width = 75
        Height = 25
        Caption = '&Zoeken'
        TabOrder = 3
      end
    end
    object ListSheet: TTabSheet
      Caption = '&Lijst'
      object PlacesList: TListBox
        Left = 8
        Top = 8
        Width = 273
        Height = 141
        ItemHeight = 13
        Items.Strings = (
          'Amersfoort'
          'Amsterdam'
          'Arnhem'
          'Den Haag'
          'Eindhoven'
          'Groningen'
          'Utrecht'
          'Zwolle')
        TabOrder = 0
      end
    end
    object OptionsSheet: TTabSheet
      Caption = '&Opties'
      object SortGroup: TRadioGroup
        Left = 8
        Top = 8
        Width = 185
        Height = 81
        Caption = 'Sorteren op'
        ItemIndex = 0
        Items.Strings = (
          'Plaats'
          'Postcode'
          'Provincie')
        TabOrder = 0
      end
    end
  end
  object PageControl2: TPageControl
    Left = 328
    Top = 8
    Width = 304
    Height = 210
    ActivePage = SouthSheet
    TabPosition = tpBottom
    TabOrder = 1
    object NorthSheet: TTabSheet
      Caption = 'Noord'
    end
    object SouthSheet: TTabSheet
      Caption = 'Zuid'
      object SouthLabel: TLabel
        Left = 8
        Top = 8
        Width = 200
        Height = 13
        Caption = 'Tabs onder de pagina (tpBottom)'
      end
    end
    object HiddenSheet: TTabSheet
      Caption = 'Verborgen'
      TabVisible = False
    end
    object EastSheet: TTabSheet
      Caption = 'Oost'
    end
    object WestSheet: TTabSheet
      Caption = 'West'
      Highlighted = True
    end
  end
  object PageControl3: TPageControl
    Left = 8
    Top = 228
    Width = 304
    Height = 100
    ActivePage = ButtonsSheet1
    Style = tsButtons
    TabOrder = 2
    object ButtonsSheet1: TTabSheet
      Caption = 'Knoppen'
    end
    object ButtonsSheet2: TTabSheet
      Caption = 'tsButtons'
    end
    object ButtonsSheet3: TTabSheet
      Caption = 'Derde'
    end
  end
  object PageControl4: TPageControl
    Left = 328
    Top = 228
    Width = 304
    Height = 100
    ActivePage = RowsSheet6
    MultiLine = True
    TabOrder = 3
    object RowsSheet1: TTabSheet
      Caption = 'Januari'
    end
    object RowsSheet2: TTabSheet
      Caption = 'Februari'
    end
    object RowsSheet3: TTabSheet
      Caption = 'Maart'
    end
    object RowsSheet4: TTabSheet
      Caption = 'April'
    end
    object RowsSheet5: TTabSheet
      Caption = 'Mei'
    end
    object RowsSheet6: TTabSheet
      Caption = 'Juni'
    end
    object RowsSheet7: TTabSheet
      Caption = 'Juli'
    end
    object RowsSheet8: TTabSheet
      Caption = 'Augustus'
    end
  end
  object PageControl5: TPageControl
    Left = 8
    Top = 338
    Width = 304
    Height = 70
    ActivePage = ScrollSheet1
    TabOrder = 4
    object ScrollSheet1: TTabSheet
      Caption = 'Eerste blad'
    end
    object ScrollSheet2: TTabSheet
      Caption = 'Tweede blad'
    end
    object ScrollSheet3: TTabSheet
      Caption = 'Derde blad'
    end
    object ScrollSheet4: TTabSheet
      Caption = 'Vierde blad'
    end
    object ScrollSheet5: TTabSheet
      Caption = 'Vijfde blad'
    end
  end
  object PageControl6: TPageControl
    Left = 328
    Top = 338
    Width = 304
    Height = 70
    ActivePage = FlatSheet2
    Style = tsFlatButtons
    TabOrder = 5
    object FlatSheet1: TTabSheet
      Caption = 'Vlak'
    end
    object FlatSheet2: TTabSheet
      Caption = 'tsFlatButtons'
    end
    object FlatSheet3: TTabSheet
      Caption = 'Derde'
    end
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 421
    Width = 640
    Height = 19
    Panels = <
      item
        Text = 'Klaar'
        Width = 160
      end
      item
        Alignment = taCenter
        Bevel = pbRaised
        Text = '3511 AB'
        Width = 100
      end
      item
        Alignment = taRightJustify
        Text = '8 plaatsen'
        Width = 100
      end
      item
        Text = 'Utrecht'
        Width = 50
      end>
  end
end
