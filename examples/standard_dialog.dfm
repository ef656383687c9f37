object OptionsDialog: TForm
  Left = 200
  Top = 120
  Width = 398
  Height = 398
  ClientWidth = 392
  ClientHeight = 346
  Menu = MainMenu1
  OldCreateOrder = False
  Caption = 'Opties'
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  ParentFont = False
  ShowHint = False
  BorderStyle = bsSizeable
  Constraints.MinHeight = 300
  Constraints.MinWidth = 300
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object PageControl1: TPageControl
    Left = 8
    Top = 8
    Width = 376
    Height = 265
    Anchors = [akLeft, akTop, akRight, akBottom]
    ActivePage = GeneralSheet
    TabOrder = 0
    object GeneralSheet: TTabSheet
      Left = 4
      Top = 24
      Width = 368
      Height = 237
      Caption = '&Algemeen'
      object SearchGroup: TGroupBox
        Left = 8
        Top = 8
        Width = 351
        Height = 89
        Anchors = [akLeft, akTop, akRight]
        Caption = ' Zoeken '
        TabOrder = 0
        object PrefixCheck: TCheckBox
          Left = 12
          Top = 20
          Width = 200
          Height = 17
          Caption = 'Op &begin van de naam'
          State = cbChecked
          TabOrder = 0
        end
        object CaseCheck: TCheckBox
          Left = 12
          Top = 40
          Width = 200
          Height = 17
          Caption = '&Hoofdlettergevoelig'
          TabOrder = 1
        end
        object MunicipalityCheck: TCheckBox
          Left = 12
          Top = 60
          Width = 200
          Height = 17
          Caption = 'Ook &gemeenten'
          State = cbChecked
          TabOrder = 2
        end
      end
      object NoteLabel: TLabel
        Left = 8
        Top = 108
        Width = 39
        Height = 13
        Caption = '&Notities:'
        FocusControl = NoteMemo
      end
      object NoteMemo: TMemo
        Left = 8
        Top = 126
        Width = 351
        Height = 103
        Anchors = [akLeft, akTop, akRight, akBottom]
        Lines.Strings = (
          'Postcodes van 1000 tot en met 9999.'
          'Een plaatsnaam kan in meer gemeenten voorkomen.')
        ScrollBars = ssVertical
        TabOrder = 1
      end
    end
    object ViewSheet: TTabSheet
      Left = 4
      Top = 24
      Width = 368
      Height = 237
      Caption = '&Weergave'
      ImageIndex = 1
      object OrderGroup: TRadioGroup
        Left = 8
        Top = 8
        Width = 351
        Height = 65
        Anchors = [akLeft, akTop, akRight]
        Caption = ' Volgorde '
        Columns = 2
        ItemIndex = 0
        Items.Strings = (
          'Op plaats'
          'Op postcode')
        TabOrder = 0
      end
      object RowsLabel: TLabel
        Left = 8
        Top = 88
        Width = 79
        Height = 13
        Caption = '&Regels per blad:'
        FocusControl = RowsTrack
      end
      object RowsTrack: TTrackBar
        Left = 8
        Top = 104
        Width = 351
        Height = 45
        Anchors = [akLeft, akTop, akRight]
        Max = 20
        Min = 5
        Position = 12
        TabOrder = 1
      end
    end
  end
  object OKButton: TBitBtn
    Left = 228
    Top = 284
    Width = 75
    Height = 25
    Anchors = [akRight, akBottom]
    TabOrder = 1
    Kind = bkOK
  end
  object CancelButton: TBitBtn
    Left = 309
    Top = 284
    Width = 75
    Height = 25
    Anchors = [akRight, akBottom]
    TabOrder = 2
    Kind = bkCancel
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 327
    Width = 392
    Height = 19
    Panels = <
      item
        Text = '4.000 plaatsen'
        Width = 120
      end
      item
        Text = 'Gegevens: TAVENDOR.DAT'
      end>
  end
  object MainMenu1: TMainMenu
    Left = 16
    Top = 288
    object FileMenu: TMenuItem
      Caption = '&Bestand'
      object ExitItem: TMenuItem
        Caption = '&Afsluiten'
        ShortCut = 32883
      end
    end
    object HelpMenu: TMenuItem
      Caption = '&Help'
      object AboutItem: TMenuItem
        Caption = '&Info...'
      end
    end
  end
end
