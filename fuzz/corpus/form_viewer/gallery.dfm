object GalleryForm: TGalleryForm
  Left = 120
  Top = 90
  ClientWidth = 540
  ClientHeight = 310
  Caption = 'Tavendor controls'
  object VersionHeading: TLabel
    Left = 12
    Top = 12
    Caption = 'Version label'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object VersionLabel1: TVersionLabel
    Left = 24
    Top = 32
  end
  object VersionLabel2: TVersionLabel
    Left = 24
    Top = 50
    Font.Color = clNavy
    Font.Height = -13
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object LinkHeading: TLabel
    Left = 12
    Top = 80
    Caption = 'Link label'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object URLStatic1: TURLStatic
    Left = 24
    Top = 100
    Caption = 'www.orsolvek.example'
    URL = 'www.orsolvek.example'
  end
  object URLStatic2: TURLStatic
    Left = 24
    Top = 118
    Caption = 'Schrijf ons'
    URL = 'mailto:info@orsolvek.example'
  end
  object AnimatedHeading: TLabel
    Left = 12
    Top = 148
    Caption = 'Animated label'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object FlashLabel: TAnimatedLabel
    Left = 24
    Top = 168
    Caption = 'Knippert (atFlash)'
    AnimationType = atFlash
  end
  object FlyLabel: TAnimatedLabel
    Left = 24
    Top = 188
    Width = 220
    Height = 16
    AutoSize = False
    Caption = 'Vliegt binnen (atFly)'
    AnimationType = atFly
    Interval = 40
  end
  object FadeLabel: TAnimatedLabel
    Left = 24
    Top = 208
    Caption = 'Vervaagt (atFade)'
    AnimationType = atFade
  end
  object FadeRedLabel: TAnimatedLabel
    Left = 24
    Top = 228
    Caption = 'Rood, sneller (atFade, Interval 50)'
    Font.Color = clMaroon
    AnimationType = atFade
    Interval = 50
  end
  object NumberHeading: TLabel
    Left = 280
    Top = 12
    Caption = 'Number edit'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object NumberEdit1: TNumberEdit
    Left = 292
    Top = 32
    Width = 110
    Value = 12.5
  end
  object NumberNote1: TLabel
    Left = 412
    Top = 36
    Caption = 'Value = 12.5'
  end
  object NumberEdit2: TNumberEdit
    Left = 292
    Top = 58
    Width = 110
    Value = 12345678
  end
  object NumberNote2: TLabel
    Left = 412
    Top = 62
    Caption = 'Value = 12345678'
  end
  object NumberEdit3: TNumberEdit
    Left = 292
    Top = 84
    Width = 110
  end
  object NumberNote3: TLabel
    Left = 412
    Top = 88
    Caption = 'Value = 0: leeg'
  end
  object UnitHeading: TLabel
    Left = 280
    Top = 148
    Caption = 'Unit edit'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object UnitEdit1: TUnitEdit
    Left = 292
    Top = 168
    Width = 130
    Unit = 'mm'
    Value = 250
  end
  object UnitEdit2: TUnitEdit
    Left = 292
    Top = 194
    Width = 130
    Unit = 'kg'
    Value = 1.5
    UnitColor = $00C0F0F0
  end
  object UnitNote2: TLabel
    Left = 432
    Top = 198
    Caption = 'UnitColor'
  end
  object UnitEdit3: TUnitEdit
    Left = 292
    Top = 220
    Width = 130
    Unit = #128
    Value = 9.95
    EditColor = $00E0FFFF
  end
  object UnitNote3: TLabel
    Left = 432
    Top = 224
    Caption = 'EditColor'
  end
  object FancyHeading: TLabel
    Left = 280
    Top = 254
    Caption = 'Fancy button'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object FancyButton1: TFancyButton
    Left = 292
    Top = 274
    Width = 90
    Height = 24
    Caption = 'Opslaan'
  end
  object FancyButton2: TFancyButton
    Left = 392
    Top = 274
    Width = 110
    Height = 24
    Caption = 'Met schaduw'
    Font.Color = clMaroon
    Font.Style = [fsBold]
    ParentFont = False
    TextShadowColor = clWhite
  end
end
